// Generates the localization tables from one JSON source file per language.
//
//   brevalo-l10n-gen <source dir> <output dir> <reference lang> <lang>...
//
// Every source file is one JSON object of key -> text. The reference language
// fixes the key set and the getter order; any other language that lacks a key,
// has an extra one or holds an empty or padded text fails the generation, so a
// missing translation fails the build instead of showing a blank at run time.
// Files are only rewritten when their content changes, to keep rebuilds small.

#include <boost/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace json = boost::json;

namespace {

struct Entry {
    std::string key;
    std::string text;
};

struct Table {
    std::string lang;
    std::vector<Entry> entries;
};

struct GenerationError {
    std::string message;
};

const std::set<std::string> &cppKeywords()
{
    static const std::set<std::string> words = {
        "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
        "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
        "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
        "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
        "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
        "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
        "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
        "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
        "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
        "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
        "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
        "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
        "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
        "xor_eq",      "emit",      "signals",    "slots",     "foreach",  "forever",      "of"};
    return words;
}

// Keys that collide with a C++ keyword (or a Qt macro) get a trailing underscore.
std::string getterName(const std::string &key)
{
    return cppKeywords().count(key) ? key + "_" : key;
}

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw GenerationError{"cannot read " + path.string()};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

Table loadTable(const fs::path &dir, const std::string &lang)
{
    const fs::path path = dir / (lang + ".json");
    const std::string source = readFile(path);
    const std::string where = path.filename().string();

    // Boost.JSON keeps the last of two equal keys silently; a duplicate is a mistake in the source.
    static const std::regex keyPattern(R"re("([A-Za-z_][A-Za-z0-9_]*)"\s*:)re");
    std::map<std::string, int> seen;
    for (auto it = std::sregex_iterator(source.begin(), source.end(), keyPattern);
         it != std::sregex_iterator(); ++it) {
        if (++seen[(*it)[1].str()] == 2)
            throw GenerationError{where + ": key \"" + (*it)[1].str() + "\" appears more than once"};
    }

    json::value root;
    try {
        root = json::parse(source);
    } catch (const std::exception &e) {
        throw GenerationError{where + ": not valid JSON: " + e.what()};
    }
    if (!root.is_object())
        throw GenerationError{where + ": the file must hold one JSON object"};

    static const std::regex identifier("[A-Za-z_][A-Za-z0-9_]*");
    Table table{lang, {}};
    for (const auto &member : root.as_object()) {
        const std::string key(member.key());
        if (!std::regex_match(key, identifier))
            throw GenerationError{where + ": key \"" + key + "\" is not a valid identifier"};
        if (!member.value().is_string())
            throw GenerationError{where + ": the value of \"" + key + "\" is not a text"};
        const std::string text(member.value().as_string());
        if (text.empty())
            throw GenerationError{where + ": the text of \"" + key + "\" is empty"};
        if (isBlank(text.front()) || isBlank(text.back()))
            throw GenerationError{where + ": the text of \"" + key + "\" starts or ends with a blank"};
        table.entries.push_back({key, text});
    }
    return table;
}

void checkSameKeys(const Table &reference, const Table &table)
{
    std::set<std::string> expected, actual;
    for (const auto &entry : reference.entries)
        expected.insert(entry.key);
    for (const auto &entry : table.entries)
        actual.insert(entry.key);
    std::string problems;
    for (const auto &key : expected)
        if (!actual.count(key))
            problems += "\n  missing key: " + key;
    for (const auto &key : actual)
        if (!expected.count(key))
            problems += "\n  unknown key: " + key;
    if (!problems.empty())
        throw GenerationError{table.lang + ".json does not match " + reference.lang + ".json:" + problems};
}

std::string cppString(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out + "\"";
}

// A doc comment must not end early on "*/" inside an English text.
std::string commentText(const std::string &text)
{
    std::string out = text;
    for (std::size_t at = out.find("*/"); at != std::string::npos; at = out.find("*/", at))
        out.replace(at, 2, "* /");
    return out;
}

std::string className(const std::string &lang)
{
    std::string suffix = lang;
    suffix[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(suffix[0])));
    return "AppLocalizations" + suffix;
}

void writeIfChanged(const fs::path &path, const std::string &content)
{
    std::error_code ignored;
    if (fs::exists(path, ignored)) {
        if (readFile(path) == content)
            return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw GenerationError{"cannot write " + path.string()};
    out << content;
}

const char *kBanner = "// Generated by brevalo-l10n-gen from assets/l10n. Do not edit.\n";

std::string baseHeader(const Table &reference, const std::vector<std::string> &langs)
{
    std::ostringstream h;
    h << kBanner << "#pragma once\n\n#include <QString>\n\n#include <array>\n#include <memory>\n"
      << "#include <string_view>\n\nclass QLocale;\nclass QWidget;\n\n"
      << "// The interface texts of one language, one constant text per key.\n"
      << "class AppLocalizations {\npublic:\n    virtual ~AppLocalizations() = default;\n\n"
      << "    // The table of the nearest localization scope at or above the widget; nullptr when none holds "
         "one.\n"
      << "    static const AppLocalizations *of(const QWidget *widget);\n";
    for (const auto &entry : reference.entries)
        h << "\n    /// " << commentText(entry.text) << "\n    virtual QString " << getterName(entry.key)
          << "() const = 0;\n";
    h << "};\n\n// The language codes that have a table, in lookup order.\n"
      << "inline constexpr std::array<std::string_view, " << langs.size()
      << "> kAppLocalizationsLanguages = {";
    for (std::size_t i = 0; i < langs.size(); ++i)
        h << (i ? ", " : "") << '"' << langs[i] << '"';
    h << "};\n\n// A new table for the locale's language code (script and country play no part).\n"
      << "// Throws l10n::UnsupportedLocaleError for any other language.\n"
      << "std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale);\n";
    return h.str();
}

std::string tableHeader(const Table &reference, const std::string &lang)
{
    std::ostringstream h;
    h << kBanner << "#pragma once\n\n#include \"app/l10n/app_localizations.h\"\n\n"
      << "class " << className(lang) << " final : public AppLocalizations {\npublic:\n";
    for (const auto &entry : reference.entries)
        h << "    QString " << getterName(entry.key) << "() const override;\n";
    h << "};\n";
    return h.str();
}

std::string tableSource(const Table &reference, const Table &table)
{
    std::map<std::string, std::string> texts;
    for (const auto &entry : table.entries)
        texts[entry.key] = entry.text;
    const std::string cls = className(table.lang);
    std::ostringstream s;
    s << kBanner << "#include \"app/l10n/app_localizations_" << table.lang << ".h\"\n";
    for (const auto &entry : reference.entries)
        s << "\nQString " << cls << "::" << getterName(entry.key) << "() const\n{\n    return QStringLiteral("
          << cppString(texts.at(entry.key)) << ");\n}\n";
    return s.str();
}

std::string lookupSource(const std::vector<std::string> &langs)
{
    std::ostringstream s;
    s << kBanner << "#include \"app/l10n/app_localizations.h\"\n";
    for (const auto &lang : langs)
        s << "#include \"app/l10n/app_localizations_" << lang << ".h\"\n";
    s << "#include \"app/l10n/unsupported_locale_error.h\"\n\n#include <QLocale>\n\n"
      << "std::unique_ptr<AppLocalizations> lookupAppLocalizations(const QLocale &locale)\n{\n"
      << "    const QString code = QLocale::languageToCode(locale.language());\n";
    for (const auto &lang : langs)
        s << "    if (code == QLatin1String(\"" << lang << "\"))\n        return std::make_unique<"
          << className(lang) << ">();\n";
    s << "    throw l10n::UnsupportedLocaleError(locale);\n}\n";
    return s.str();
}

// The key list lets tests and tools walk every text without naming each key.
std::string keysHeader()
{
    return std::string(kBanner) +
           "#pragma once\n\n#include \"app/l10n/app_localizations.h\"\n\n#include <span>\n\nnamespace l10n "
           "{\n\n"
           "struct LocalizationKey {\n    const char *name;\n    QString (AppLocalizations::*text)() "
           "const;\n};\n\n"
           "// Every key, in the reference file's order.\nstd::span<const LocalizationKey> allKeys();\n\n"
           "}  // namespace l10n\n";
}

std::string keysSource(const Table &reference)
{
    std::ostringstream s;
    s << kBanner << "#include \"app/l10n/app_localizations_keys.h\"\n\nnamespace l10n {\n\n"
      << "std::span<const LocalizationKey> allKeys()\n{\n    static const LocalizationKey keys[] = {\n";
    for (const auto &entry : reference.entries)
        s << "        {\"" << entry.key << "\", &AppLocalizations::" << getterName(entry.key) << "},\n";
    s << "    };\n    return keys;\n}\n\n}  // namespace l10n\n";
    return s.str();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 5) {
        std::cerr << "usage: brevalo-l10n-gen <source dir> <output dir> <reference lang> <lang>...\n";
        return 2;
    }
    const fs::path sourceDir = argv[1];
    const fs::path outDir = argv[2];
    const std::string referenceLang = argv[3];
    std::vector<std::string> langs(argv + 4, argv + argc);
    try {
        if (std::find(langs.begin(), langs.end(), referenceLang) == langs.end())
            throw GenerationError{"the reference language " + referenceLang + " is not in the language list"};
        const Table reference = loadTable(sourceDir, referenceLang);
        std::vector<Table> tables;
        for (const auto &lang : langs) {
            tables.push_back(lang == referenceLang ? reference : loadTable(sourceDir, lang));
            checkSameKeys(reference, tables.back());
        }
        const fs::path target = outDir / "app" / "l10n";
        fs::create_directories(target);
        writeIfChanged(target / "app_localizations.h", baseHeader(reference, langs));
        for (const auto &table : tables) {
            writeIfChanged(target / ("app_localizations_" + table.lang + ".h"),
                           tableHeader(reference, table.lang));
            writeIfChanged(target / ("app_localizations_" + table.lang + ".cpp"),
                           tableSource(reference, table));
        }
        writeIfChanged(target / "app_localizations_lookup.cpp", lookupSource(langs));
        writeIfChanged(target / "app_localizations_keys.h", keysHeader());
        writeIfChanged(target / "app_localizations_keys.cpp", keysSource(reference));
    } catch (const GenerationError &error) {
        std::cerr << "brevalo-l10n-gen: " << error.message << '\n';
        return 1;
    } catch (const std::exception &error) {
        std::cerr << "brevalo-l10n-gen: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
