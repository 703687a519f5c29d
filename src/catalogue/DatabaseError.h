#pragma once
// Raised when a catalogue statement cannot be prepared (bad SQL text, no open catalogue).
#include "platform/database/DatabaseError.h"

namespace Quorvel::Database {

using DatabaseError = Engine::DatabaseError;

}  // namespace Quorvel::Database
