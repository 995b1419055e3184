// SPDX-License-Identifier: GPL-3.0-or-later
// The name of a profile (quiven --profile NAME): an instance of its own, with its own settings folder,
// sockets and autostart entry. Written with the C library alone: the launcher checks it too.
#pragma once

#include <cstddef>
#include <cstring>

namespace ProfileName {

inline constexpr size_t MaxLength = 32;
// Why a name was refused, for the messages of every program that takes the option.
inline constexpr const char *Rule = "1 to 32 letters, digits, \"-\" and \"_\", the first a letter or digit";

constexpr bool isLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters and digits of ASCII, "-" and "_", at most MaxLength of them; the first a letter or digit, so
// that a name is never taken for an option (nor a folder for "." or "..").
constexpr bool IsValid(const char *name)
{
    if (!name || !isLetterOrDigit(name[0])) return false;
    size_t length = 0;
    for (; name[length]; ++length)
        if (length == MaxLength ||
            !(isLetterOrDigit(name[length]) || name[length] == '-' || name[length] == '_'))
            return false;
    return true;
}

// Where "--profile NAME" (or "--profile=NAME") stands on a command line.
struct Option
{
    // The index of "--profile"; 0 when the command line has none.
    int at = 0;
    // How many arguments it takes: 2 ("--profile" and the name), or 1 ("--profile=NAME", or a
    // "--profile" at the end without a name).
    int count = 0;
    // The name; null when none follows.
    const char *name = nullptr;
    // A second "--profile" follows.
    bool repeated = false;
};

inline Option Find(int argc, char *const *argv)
{
    Option found;
    for (int i = 1; i < argc; ++i) {
        const bool alone = !std::strcmp(argv[i], "--profile");
        const bool joined = !std::strncmp(argv[i], "--profile=", 10);
        if (!alone && !joined) continue;
        if (found.at) {
            found.repeated = true;
            break;
        }
        found.at = i;
        found.name = joined ? argv[i] + 10 : (i + 1 < argc ? argv[i + 1] : nullptr);
        found.count = joined || !found.name ? 1 : 2;
        i += found.count - 1;
    }
    return found;
}

// Whether the option, when there is one, is usable: one name, and a valid one.
inline bool IsUsable(const Option &option)
{
    return !option.at || (!option.repeated && IsValid(option.name));
}

// Takes the option out of argv (argv[argc] stays null).
inline void Remove(int &argc, char **argv, const Option &option)
{
    if (!option.at) return;
    for (int i = option.at; i + option.count <= argc; ++i)
        argv[i] = argv[i + option.count];
    argc -= option.count;
}

} // namespace ProfileName
