#pragma once
// The storage class of a result cell, numbered as SQLite numbers them.
namespace Engine {

enum class StorageKind { Integer = 1, Real = 2, Text = 3, Blob = 4, Null = 5 };

}  // namespace Engine
