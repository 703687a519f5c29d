#pragma once
// Which clause of a SELECT statement a piece of SQL belongs to.
namespace Quorvel::Database {

enum class CommandElementType { Column = 0, Table = 1, Where = 2, Order = 3 };

}  // namespace Quorvel::Database
