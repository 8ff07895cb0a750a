/*
 * Runs an INSERT … SELECT by copying records straight from one source DBF into the target. It
 * handles only a select list made of fields of one bound table or whole-number constants. The
 * statement is tokenized and parsed into a Query, then checked against both tables' fields. From
 * that it builds a Copy plan per target field before any row is written, so every nullopt return
 * leaves the target untouched. Each live source record then becomes one target record, built field
 * by field from the plan and appended raw. Any token, clause or type pairing the plan cannot
 * reproduce exactly is handed back by returning nullopt.
 */
#include "tables/DirectInsert.h"

#include "base/Progreso.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "tables/DbfFormat.h"
#include "tables/SqlConnection.h"

namespace torv {
namespace {

// A token of this narrow grammar: Quoted holds the text between double quotes with doubled quotes
// collapsed, Number holds decimal digits only, Punct a single character.
struct Token {
    enum class Kind { Word, Quoted, Number, Punct };
    Kind kind;
    std::string text;
};

// The tokens of the translated query; nullopt for anything this path does not read (string
// literals, operators, parentheses...).
std::optional<std::vector<Token>> Tokens(std::string_view sql) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char ch = sql[i];
        if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
            ++i;
        } else if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '_') {
            const std::size_t start = i;
            while (i < sql.size() &&
                   (std::isalnum(static_cast<unsigned char>(sql[i])) || sql[i] == '_')) {
                ++i;
            }
            out.push_back({Token::Kind::Word, std::string(sql.substr(start, i - start))});
        } else if (ch >= '0' && ch <= '9') {
            const std::size_t start = i;
            while (i < sql.size() && sql[i] >= '0' && sql[i] <= '9') ++i;
            // A digit run followed by a letter, '_' or '.' refuses the statement, so decimals such
            // as 1.5 and words such as 2x never reach the parser; only whole numbers do.
            if (i < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[i])) ||
                                   sql[i] == '.' || sql[i] == '_')) {
                return std::nullopt;
            }
            out.push_back({Token::Kind::Number, std::string(sql.substr(start, i - start))});
        } else if (ch == '"') {
            std::string text;
            for (++i;; ++i) {
                if (i >= sql.size()) return std::nullopt;
                if (sql[i] == '"') {
                    // Two double quotes in a row stand for one quote inside the name, so "a""b"
                    // yields a"b; reaching the end without a closing quote refuses the statement.
                    if (i + 1 < sql.size() && sql[i + 1] == '"') {
                        text.push_back('"');
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                text.push_back(sql[i]);
            }
            out.push_back({Token::Kind::Quoted, std::move(text)});
        } else if (ch == ',' || ch == '.' || ch == '*' || ch == '-' || ch == ';') {
            out.push_back({Token::Kind::Punct, std::string(1, ch)});
            ++i;
        } else {
            // Any other character, such as a single quote, a parenthesis or an operator, refuses
            // the statement.
            return std::nullopt;
        }
    }
    return out;
}

// Compares byte by byte through toupper after an equal-length check, so 'Cliente' and 'CLIENTE'
// match while 'ab' and 'abc' do not.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// One result column: a source field, or a whole-number constant.
struct Item {
    std::string table;  // qualifier of a field, "" when none
    std::string field;  // source field, "" for a constant or "*"
    bool all = false;   // * or table.*
    std::optional<std::int64_t> constant;
    std::string name;  // AS name, "" when none
};

struct Query {
    std::vector<Item> items;
    std::string from;   // the bound name
    std::string alias;  // "" when none
};

// Recursive-descent reader for exactly SELECT item[, item…] FROM name [AS alias] [;…]. pos_
// advances only on a match, and any mismatch yields nullopt rather than an error.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    std::optional<Query> Parse() {
        Query q;
        if (!Keyword("SELECT")) return std::nullopt;
        do {
            auto item = ParseItem();
            if (!item) return std::nullopt;
            q.items.push_back(std::move(*item));
        } while (Punct(","));
        if (!Keyword("FROM")) return std::nullopt;
        auto from = Name();
        if (!from) return std::nullopt;
        q.from = *from;
        // The alias needs AS; a bare alias is left unread and fails the end-of-input check below.
        if (Keyword("AS")) {
            auto alias = Name();
            if (!alias) return std::nullopt;
            q.alias = *alias;
        }
        // Trailing semicolons are allowed; any other leftover token, such as WHERE, makes the
        // statement unsupported.
        while (Punct(";")) {
        }
        if (pos_ != t_.size()) return std::nullopt;
        return q;
    }

private:
    bool Keyword(std::string_view word) {
        if (pos_ < t_.size() && t_[pos_].kind == Token::Kind::Word &&
            SameName(t_[pos_].text, word)) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool Punct(std::string_view p) {
        if (pos_ < t_.size() && t_[pos_].kind == Token::Kind::Punct && t_[pos_].text == p) {
            ++pos_;
            return true;
        }
        return false;
    }
    // Reserved words cannot serve as bare names, so a clause word like WHERE or JOIN is never
    // taken as a table, field or alias; quoting the word lifts this.
    bool IsReserved(const Token& tok) const {
        if (tok.kind != Token::Kind::Word) return false;
        for (const char* w :
             {"SELECT", "FROM", "AS", "WHERE", "GROUP", "ORDER", "JOIN", "LEFT", "INNER",
              "DISTINCT", "ALL", "UNION", "HAVING", "LIMIT", "ON", "NULL", "TRUE", "FALSE"}) {
            if (SameName(tok.text, w)) return true;
        }
        return false;
    }
    std::optional<std::string> Name() {
        if (pos_ >= t_.size()) return std::nullopt;
        const Token& tok = t_[pos_];
        if (tok.kind == Token::Kind::Quoted ||
            (tok.kind == Token::Kind::Word && !IsReserved(tok))) {
            ++pos_;
            return tok.text;
        }
        return std::nullopt;
    }
    std::optional<Item> ParseItem() {
        Item item;
        if (Punct("*")) {
            item.all = true;
            return item;
        }
        // A minus is accepted only before a number: -5 AS n is a constant, while -a is refused.
        const bool negative = Punct("-");
        if (pos_ < t_.size() && t_[pos_].kind == Token::Kind::Number) {
            const std::string& digits = t_[pos_++].text;
            // At most 15 digits, so stoll cannot overflow and the value later converts to double
            // exactly (999999999999999 is below 2^53).
            if (digits.size() > 15) return std::nullopt;
            const std::int64_t v = std::stoll(digits);
            item.constant = negative ? -v : v;
            // A constant must be named with AS, since that name is what picks its target field.
            if (!Keyword("AS")) return std::nullopt;
            auto name = Name();
            if (!name) return std::nullopt;
            item.name = *name;
            return item;
        }
        if (negative) return std::nullopt;
        auto first = Name();
        if (!first) return std::nullopt;
        // A dot makes the first name the table qualifier: t.* selects every field, t.f one field.
        if (Punct(".")) {
            item.table = *first;
            if (Punct("*")) {
                item.all = true;
                return item;
            }
            auto field = Name();
            if (!field) return std::nullopt;
            item.field = *field;
        } else {
            item.field = *first;
        }
        if (Keyword("AS")) {
            auto name = Name();
            if (!name) return std::nullopt;
            item.name = *name;
        }
        return item;
    }

    std::vector<Token> t_;
    std::size_t pos_ = 0;
};

// How one target field gets its bytes.
struct Copy {
    // Blank leaves spaces for target fields no result feeds, Fixed copies bytes computed once, and
    // Text, Number and Date convert from a source field.
    enum class Kind { Blank, Fixed, Text, Number, Date };
    Kind kind = Kind::Blank;
    int source = -1;    // source field
    std::string bytes;  // Fixed: the field's bytes
    // Stays -1 when the widths or decimals differ, which turns off the byte-for-byte shortcut.
    int decimals = -1;  // Number: the decimals of both fields when their layouts match
};

// True when a number field's bytes are exactly how a field of the same width and `decimals`
// stores the number they hold: right-aligned, no '+', no needless leading zero, every decimal,
// no negative zero, at most 15 digits (so the number reads back to the same digits).
bool Canonical(std::string_view raw, int decimals) {
    // Worked cases for width 8, decimals 2: '   12.50' passes; '  012.50' fails on the leading
    // zero; '   -0.00' fails as negative zero; '  12.5 ' fails because the decimals must run to
    // the end.
    std::size_t i = 0;
    while (i < raw.size() && raw[i] == ' ') ++i;
    bool negative = false;
    if (i < raw.size() && raw[i] == '-') {
        negative = true;
        ++i;
    }
    const std::size_t start = i;
    while (i < raw.size() && raw[i] >= '0' && raw[i] <= '9') ++i;
    const std::size_t whole = i - start;
    // raw[start] is read only once at least one digit is known to be there.
    if (whole == 0 || (whole > 1 && raw[start] == '0')) return false;
    bool nonzero = raw[start] != '0';
    if (decimals > 0) {
        if (i >= raw.size() || raw[i] != '.') return false;
        ++i;
        if (raw.size() - i != static_cast<std::size_t>(decimals)) return false;
        for (; i < raw.size(); ++i) {
            if (raw[i] < '0' || raw[i] > '9') return false;
            nonzero = nonzero || raw[i] != '0';
        }
    }
    if (i != raw.size() || (negative && !nonzero)) return false;
    return whole + static_cast<std::size_t>(decimals) <= 15;
}

// Spaces and NUL bytes both count as empty, so a date field filled either way stays blank.
bool AllBlank(std::string_view s) {
    for (char ch : s) {
        if (ch != ' ' && ch != '\0') return false;
    }
    return true;
}

}  // namespace

// Works in two phases: planning, which may return nullopt, then copying, which only appends. The
// plan is indexed by target field, not by result column.
std::optional<std::int64_t> TryDirectInsert(SqlConnection& c, const std::string& select,
                                            DbfFile& target,
                                            const std::vector<std::string>& columns) {
    auto tokens = Tokens(select);
    if (!tokens) return std::nullopt;
    const auto query = Parser(std::move(*tokens)).Parse();
    if (!query) return std::nullopt;
    // A name the connection cannot map to a DBF file refuses the statement.
    const std::shared_ptr<DbfFile> source_file = c.FileFor(query->from);
    if (!source_file) return std::nullopt;
    const DbfFile& source = *source_file;
    // A qualifier must match the alias when there is one, otherwise the table name. With FROM
    // clientes AS c, c.nombre qualifies but clientes.nombre refuses the statement.
    const auto qualifies = [&](const std::string& table) {
        return table.empty() || SameName(table, query->alias.empty() ? query->from : query->alias);
    };

    // The result columns: (source field or constant, result name).
    struct Result {
        int source = -1;
        std::optional<std::int64_t> constant;
        std::string name;
    };
    std::vector<Result> results;
    for (const Item& item : query->items) {
        if (!qualifies(item.table)) return std::nullopt;
        // * expands to every source field in file order, each under its own name.
        if (item.all) {
            for (std::size_t f = 0; f < source.Fields().size(); ++f) {
                results.push_back({static_cast<int>(f), std::nullopt, source.Fields()[f].name});
            }
        } else if (item.constant) {
            results.push_back({-1, item.constant, item.name});
        } else {
            const int f = source.FieldIndex(item.field);
            if (f < 0) return std::nullopt;
            // Without AS, a field keeps its source name, which must then also name the target
            // field.
            results.push_back({f, std::nullopt, item.name.empty() ? item.field : item.name});
        }
    }
    // Counts must match one to one; for example, a list (a, b) against SELECT * over a three-field
    // table refuses.
    if (results.size() != columns.size()) return std::nullopt;

    // One Copy per target field, defaulting to Blank, so target fields missing from columns are
    // written as spaces.
    std::vector<Copy> copies(target.Fields().size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        const int field = target.FieldIndex(columns[i]);
        // The result's own name must resolve to the same target field as the listed column. INSERT
        // INTO t (a) SELECT b FROM s refuses unless b is written b AS a.
        if (field < 0 || target.FieldIndex(results[i].name) != field) return std::nullopt;
        Copy& copy = copies[static_cast<std::size_t>(field)];
        const char to = target.Fields()[static_cast<std::size_t>(field)].type;
        if (results[i].constant) {
            copy.kind = Copy::Kind::Fixed;
            // A constant is encoded once here into a field of spaces and reused for every row.
            copy.bytes.assign(
                static_cast<std::size_t>(target.Fields()[static_cast<std::size_t>(field)].width),
                ' ');
            try {
                target.EncodeFieldInto(field, static_cast<double>(*results[i].constant),
                                       copy.bytes.data());
            } catch (const EngineError&) {
                return std::nullopt;  // SQLite reports it, when there is a row to write
            }
            continue;
        }
        copy.source = results[i].source;
        const char from = source.Fields()[static_cast<std::size_t>(copy.source)].type;
        // Only same-kind pairs are copied: text to text, N or F to N or F, and date to date; any
        // other pairing refuses.
        if (from == 'C' && to == 'C') {
            copy.kind = Copy::Kind::Text;
        } else if ((from == 'N' || from == 'F') && (to == 'N' || to == 'F')) {
            copy.kind = Copy::Kind::Number;
            const DbfField& a = source.Fields()[static_cast<std::size_t>(copy.source)];
            const DbfField& b = target.Fields()[static_cast<std::size_t>(field)];
            // Bytes can be reused only when both layouts agree. N(10,2) to N(10,2) may copy
            // directly, while N(10,2) to N(12,2) re-encodes every value.
            if (a.width == b.width && a.decimals == b.decimals) copy.decimals = a.decimals;
        } else if (from == 'D' && to == 'D') {
            copy.kind = Copy::Kind::Date;
        } else {
            return std::nullopt;
        }
    }

    // From here on nothing returns nullopt. A throw from encoding, or the cancel below, stops the
    // copy after the rows already appended.
    std::string record;
    // Buffer reused across rows by DecodeText when it must convert.
    std::string scratch;
    std::int64_t appended = 0;
    // The bound is read once, so rows appended during the loop do not move it.
    const std::int64_t count = source.RecordCount();
    for (std::int64_t r = 0; r < count; ++r) {
        // Deleted source records are skipped and not counted.
        if (source.IsDeleted(r)) continue;
        const char* data = source.RecordData(r);
        // The record starts with one space, the not-deleted flag byte of a dBase record. Each
        // target field then follows in field order at its own width.
        record.assign(1, ' ');
        for (std::size_t f = 0; f < copies.size(); ++f) {
            const Copy& copy = copies[f];
            const auto width = static_cast<std::size_t>(target.Fields()[f].width);
            const std::size_t at = record.size();
            // Pre-filled with spaces, so Blank and any value that fails to read leave a blank
            // field.
            record.resize(at + width, ' ');
            char* out = record.data() + at;
            const auto field = static_cast<int>(f);
            std::string_view raw;
            // Constants and blanks have no source field, so raw stays empty for them.
            if (copy.source >= 0) {
                raw = {data + source.FieldOffset(copy.source),
                       static_cast<std::size_t>(
                           source.Fields()[static_cast<std::size_t>(copy.source)].width)};
            }
            switch (copy.kind) {
                case Copy::Kind::Blank:
                    break;
                case Copy::Kind::Fixed:
                    std::memcpy(out, copy.bytes.data(), width);
                    break;
                case Copy::Kind::Text: {
                    const std::string_view text = source.DecodeText(raw, scratch);
                    // When the decoded view still points into the record, no conversion happened.
                    // The bytes are then copied as stored, cut to the target width, with the space
                    // padding kept for a shorter source. Otherwise the decoded text is re-encoded
                    // for the target.
                    if (text.data() == raw.data()) {
                        std::memcpy(out, text.data(), std::min(text.size(), width));
                    } else {
                        target.EncodeFieldInto(field, std::string(text), out);
                    }
                    break;
                }
                case Copy::Kind::Number: {
                    // With matching layouts and canonical bytes, the target would store the very
                    // same characters, so they are copied as they stand; for example, '   12.50'
                    // into N(8,2).
                    if (copy.decimals >= 0 && Canonical(raw, copy.decimals)) {
                        std::memcpy(out, raw.data(), width);
                        break;
                    }
                    // A field that is not a plain number has no value: the copy stays blank.
                    if (const auto v = ReadDbfNumber(raw)) target.EncodeFieldInto(field, *v, out);
                    break;
                }
                case Copy::Kind::Date: {
                    // An empty date stays blank, and so does one ParseDbfDate cannot read.
                    if (AllBlank(raw)) break;
                    if (const auto d = ParseDbfDate(raw)) target.EncodeFieldInto(field, *d, out);
                    break;
                }
            }
        }
        target.AppendRaw(record);
        ++appended;
        // The heartbeat is checked after each append. On cancel the rows already written remain
        // and Cancelado propagates.
        if (!LatidoMotor()) throw Cancelado{};
    }
    return appended;
}

}  // namespace torv
