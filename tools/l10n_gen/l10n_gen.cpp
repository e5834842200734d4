// Generates the localization tables from one JSON source file per language.
//
//   brevalo-l10n-gen <source dir> <output dir> <reference lang> <lang>...
//
// Every source file is one JSON object of key -> text. The reference language
// fixes the key set and the getter order; any other language that lacks a key,
// has an extra one or holds an empty or padded text fails the generation, so a
// missing translation fails the build instead of showing a blank at run time.
//
// A text that goes with a count is an object of plural forms instead, one per
// category that the language's plural rules (CLDR, through ICU) use:
//
//   "hoursAgo": {"one": "an hour ago", "other": "%n hours ago"}
//
// "%n" stands for the count. Every category the language uses must have its
// form and no other may be given, so Arabic's six forms cannot be cut to two.
// Its getter takes the count and returns the form the count asks for.
//
// The numbered placeholders (%1, %2, ...) of every text must be those of the
// reference language's text. Files are only rewritten when their content
// changes, to keep rebuilds small.

#include <boost/json.hpp>

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/strenum.h>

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

// The CLDR plural categories, in the order the generated forms are given.
const std::vector<std::string> &pluralCategories()
{
    static const std::vector<std::string> names = {"zero", "one", "two", "few", "many", "other"};
    return names;
}

struct Entry {
    std::string key;
    std::string text;                         // a plain text
    std::map<std::string, std::string> forms; // a count's text: category -> form
    bool plural = false;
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

void checkText(const std::string &where, const std::string &name, const std::string &text)
{
    if (text.empty())
        throw GenerationError{where + ": the text of \"" + name + "\" is empty"};
    if (isBlank(text.front()) || isBlank(text.back()))
        throw GenerationError{where + ": the text of \"" + name + "\" starts or ends with a blank"};
}

// The plural categories the language's rules use (CLDR, as ICU has them).
std::set<std::string> categoriesOf(const std::string &lang)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(icu::PluralRules::forLocale(icu::Locale(lang.c_str()), status));
    if (U_FAILURE(status) || !rules)
        throw GenerationError{"no plural rules for the language " + lang};
    std::unique_ptr<icu::StringEnumeration> keywords(rules->getKeywords(status));
    std::set<std::string> categories;
    while (U_SUCCESS(status)) {
        const char *keyword = keywords ? keywords->next(nullptr, status) : nullptr;
        if (!keyword)
            break;
        categories.insert(keyword);
    }
    if (U_FAILURE(status))
        throw GenerationError{"no plural rules for the language " + lang};
    return categories;
}

void checkForms(const std::string &where, const std::string &lang, const Entry &entry)
{
    const std::set<std::string> used = categoriesOf(lang);
    const auto &known = pluralCategories();
    for (const auto &[category, form] : entry.forms) {
        if (std::find(known.begin(), known.end(), category) == known.end())
            throw GenerationError{where + ": \"" + entry.key + "\" has the form \"" + category +
                                  "\", which is no plural category (zero, one, two, few, many, other)"};
        if (!used.count(category))
            throw GenerationError{where + ": \"" + entry.key + "\" has the form \"" + category +
                                  "\", which the plural rules of " + lang + " never choose"};
    }
    for (const auto &category : used)
        if (!entry.forms.count(category))
            throw GenerationError{where + ": \"" + entry.key + "\" lacks the form \"" + category +
                                  "\" that the plural rules of " + lang + " use"};
}

// The numbered placeholders of a text: %1 to %99.
std::set<int> placeholders(const std::string &text)
{
    static const std::regex pattern("%([1-9][0-9]?)");
    std::set<int> numbers;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        numbers.insert(std::stoi((*it)[1].str()));
    return numbers;
}

// The first key that one object of the JSON source names twice; empty when none.
std::string repeatedKey(const std::string &source)
{
    std::vector<std::set<std::string>> objects; // the keys seen in each open object
    std::string last;                           // the last string read
    bool lastIsString = false;
    for (std::size_t at = 0; at < source.size(); ++at) {
        const char c = source[at];
        if (c == '"') {
            std::string text;
            for (++at; at < source.size() && source[at] != '"'; ++at) {
                if (source[at] == '\\')
                    ++at;
                if (at < source.size())
                    text += source[at];
            }
            last = text;
            lastIsString = true;
            continue;
        }
        if (c == '{')
            objects.emplace_back();
        else if (c == '}' && !objects.empty())
            objects.pop_back();
        else if (c == ':' && lastIsString && !objects.empty() && !objects.back().insert(last).second)
            return last;
        if (!isBlank(c))
            lastIsString = false;
    }
    return {};
}

Table loadTable(const fs::path &dir, const std::string &lang)
{
    const fs::path path = dir / (lang + ".json");
    const std::string source = readFile(path);
    const std::string where = path.filename().string();

    // Boost.JSON keeps the last of two equal keys silently; a duplicate is a mistake in the source.
    if (const std::string twice = repeatedKey(source); !twice.empty())
        throw GenerationError{where + ": key \"" + twice + "\" appears more than once"};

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
        if (member.value().is_object()) {
            Entry entry{key, {}, {}, true};
            for (const auto &form : member.value().as_object()) {
                const std::string category(form.key());
                const std::string name = key + "." + category;
                if (!form.value().is_string())
                    throw GenerationError{where + ": the value of \"" + name + "\" is not a text"};
                entry.forms[category] = std::string(form.value().as_string());
                checkText(where, name, entry.forms[category]);
            }
            checkForms(where, lang, entry);
            table.entries.push_back(std::move(entry));
            continue;
        }
        if (!member.value().is_string())
            throw GenerationError{where + ": the value of \"" + key + "\" is not a text"};
        const std::string text(member.value().as_string());
        checkText(where, key, text);
        if (text.find("%n") != std::string::npos)
            throw GenerationError{where + ": the text of \"" + key +
                                  "\" holds %n, which only the forms of a count's text may hold"};
        table.entries.push_back({key, text, {}, false});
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
    std::map<std::string, const Entry *> referenceEntries;
    for (const auto &entry : reference.entries)
        referenceEntries[entry.key] = &entry;
    for (const auto &entry : table.entries) {
        const Entry &given = *referenceEntries.at(entry.key);
        if (entry.plural != given.plural)
            problems += "\n  " + entry.key + ": a count's text in one file and a plain text in the other";
        const std::set<int> expected = placeholders(given.plural ? given.forms.at("other") : given.text);
        std::vector<std::pair<std::string, std::string>> texts;
        if (entry.plural)
            texts.assign(entry.forms.begin(), entry.forms.end());
        else
            texts.push_back({"", entry.text});
        for (const auto &[category, text] : texts)
            if (placeholders(text) != expected)
                problems += "\n  " + entry.key + (category.empty() ? "" : "." + category) +
                            ": its placeholders differ from those of " + reference.lang + ".json";
    }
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

// A plain text's getter takes nothing; a count's text takes the count.
std::string signature(const Entry &entry)
{
    return entry.plural ? "(const l10n::Count &count)" : "()";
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
      << "#include <string_view>\n\n#include \"app/l10n/plural.h\"\n\nclass QLocale;\nclass QWidget;\n\n"
      << "// The interface texts of one language, one constant text per key.\n"
      << "class AppLocalizations {\npublic:\n    virtual ~AppLocalizations() = default;\n\n"
      << "    // The table of the nearest localization scope at or above the widget; nullptr when none holds "
         "one.\n"
      << "    static const AppLocalizations *of(const QWidget *widget);\n";
    for (const auto &entry : reference.entries)
        h << "\n    /// " << commentText(entry.plural ? entry.forms.at("other") : entry.text)
          << "\n    virtual QString " << getterName(entry.key) << signature(entry) << " const = 0;\n";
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
        h << "    QString " << getterName(entry.key) << signature(entry) << " const override;\n";
    h << "};\n";
    return h.str();
}

std::string tableSource(const Table &reference, const Table &table)
{
    std::map<std::string, const Entry *> entries;
    for (const auto &entry : table.entries)
        entries[entry.key] = &entry;
    const std::string cls = className(table.lang);
    std::ostringstream s;
    s << kBanner << "#include \"app/l10n/app_localizations_" << table.lang << ".h\"\n";
    for (const auto &key : reference.entries) {
        const Entry &entry = *entries.at(key.key);
        s << "\nQString " << cls << "::" << getterName(entry.key) << signature(entry) << " const\n{\n";
        if (!entry.plural) {
            s << "    return QStringLiteral(" << cppString(entry.text) << ");\n}\n";
            continue;
        }
        s << "    return l10n::pluralText(count, \"" << table.lang << "\", {";
        const char *separator = "";
        for (const auto &category : pluralCategories()) {
            const auto form = entry.forms.find(category);
            if (form == entry.forms.end())
                continue;
            s << separator << "\n        ." << category << " = QStringLiteral(" << cppString(form->second)
              << ")";
            separator = ",";
        }
        s << "});\n}\n";
    }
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
           "// Every key of a plain text, in the reference file's order.\nstd::span<const LocalizationKey> "
           "allKeys();\n\n"
           "struct CountKey {\n    const char *name;\n    QString (AppLocalizations::*text)(const Count &) "
           "const;\n};\n\n"
           "// Every key of a count's text, in the reference file's order.\nstd::span<const CountKey> "
           "allCountKeys();\n\n"
           "}  // namespace l10n\n";
}

std::string keysSource(const Table &reference)
{
    std::ostringstream s;
    s << kBanner << "#include \"app/l10n/app_localizations_keys.h\"\n\nnamespace l10n {\n\n"
      << "std::span<const LocalizationKey> allKeys()\n{\n    static const LocalizationKey keys[] = {\n";
    for (const auto &entry : reference.entries)
        if (!entry.plural)
            s << "        {\"" << entry.key << "\", &AppLocalizations::" << getterName(entry.key) << "},\n";
    s << "    };\n    return keys;\n}\n\nstd::span<const CountKey> allCountKeys()\n{\n"
      << "    static const CountKey keys[] = {\n";
    bool any = false;
    for (const auto &entry : reference.entries)
        if (entry.plural) {
            s << "        {\"" << entry.key << "\", &AppLocalizations::" << getterName(entry.key) << "},\n";
            any = true;
        }
    if (!any)
        s << "        {nullptr, nullptr},\n";
    s << "    };\n    return std::span<const CountKey>(keys, " << (any ? "std::size(keys)" : "0")
      << ");\n}\n\n}  // namespace l10n\n";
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
