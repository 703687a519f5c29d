#pragma once
// Settings of a DatabaseSubCommand: each filter value becomes
// "(" + column + " " + ccOperator + " " + the quoted contentPrefix + value + contentSuffix + ")",
// the conditions joined by multiElementLink.
#include <string>

namespace Quorvel::Database {

struct ResultSubCommandComponents {
    std::string column;
    std::string ccOperator;
    std::string contentPrefix;
    std::string contentSuffix;
    std::string multiElementLink;
};

}  // namespace Quorvel::Database
