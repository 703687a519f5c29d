#pragma once
// Text tools: the star-pattern test used by every pattern search of the bags and materials, and
// the accent/space removal used to build file names from catalogue texts.
//
// White space, wherever these tools trim, is the Unicode White_Space set read from UTF-8: the ASCII
// blanks (space, tab, line feed, vertical tab, form feed, carriage return), U+0085, the no-break
// space U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
#include <string>
#include <string_view>

namespace Quorvel::Tools {

class StringTools {
public:
    enum class StringTest {
        None = 0,
        StartsWith = 1,
        EndsWith = 2,
        Contains = 3,
        All = 4,
        Exactly = 5,
        Empty = 6,
        NotEmpty = 7,
    };

    // Classifies a star pattern: "*" -> All; "x*" -> StartsWith; "*x" -> EndsWith; "*x*" ->
    // Contains; a star only inside ("a*b") -> None; no star -> Exactly, or None when empty.
    // `stringValue` receives the text to look for (the pattern without its stars; "*" for All).
    static StringTest GetStringTest(std::string_view searchPattern, std::string& stringValue);

    // Applies one test to `baseString` and `searchValue`, both trimmed of white space first.
    // Case-sensitive. None and All always pass.
    static bool TestString(std::string_view baseString, StringTest searchTest, std::string_view searchValue);

    static bool HasPattern(std::string_view valueToCheck, std::string_view searchPattern);

    // Replaces É È é è ê ë À à by e, î ï by i, Ç ç by c, Ù by u and œ by oe in UTF-8 text. Every
    // other byte sequence, valid or not, is left as it is. File names are built by this rule, so
    // files looked up under such names must be named by it too.
    static std::string RemoveAccents(std::string_view baseString);

    // Removes every " " (other white space stays).
    static std::string RemoveSpaces(std::string_view baseString);

    // `text` without white space (see above) at either end.
    static std::string_view TrimWhiteSpace(std::string_view text);
};

}  // namespace Quorvel::Tools
