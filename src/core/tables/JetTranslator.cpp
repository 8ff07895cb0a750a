/*
 * Translates one Jet SQL statement into SQLite text, plus the parts the engine acts on itself.
 * Tokenize splits the input into spaces, words, bracketed identifiers, quoted strings, numbers and
 * symbols. Translator::Run picks the statement kind from its first word, binds table references
 * through the TableBinder, and rebuilds the rest with Range. Range double-quotes identifiers,
 * single-quotes strings, turns & into ||, and replaces FROM and JOIN tables with their bound names
 * plus aliases. Comparisons used as values are negated so they yield -1 or 0, and every syntax
 * problem throws EngineError with kSintaxis through Bad.
 */
#include "tables/JetTranslator.h"

#include <set>

#include "tables/EngineError.h"

namespace torv {
namespace {

enum class Tok { Space, Word, Ident, String, Number, Symbol };

struct Token {
    Tok kind;
    std::string text;  // words as written, identifiers and strings without their quotes
};

// Words IsName refuses as bare names, and that mark a following parenthesis as a group rather than
// a call; compared upper-cased.
const std::set<std::string> kKeywords = {
    "SELECT",  "FROM",   "WHERE", "GROUP",  "BY",       "ORDER",  "HAVING", "AND",   "OR",
    "NOT",     "IN",     "ON",    "AS",     "JOIN",     "LEFT",   "RIGHT",  "INNER", "OUTER",
    "VALUES",  "SET",    "INTO",  "UPDATE", "DELETE",   "INSERT", "IS",     "NULL",  "LIKE",
    "BETWEEN", "EXISTS", "UNION", "ALL",    "DISTINCT", "CASE",   "WHEN",   "THEN",  "ELSE",
    "END",     "ASC",    "DESC",  "CROSS",  "FULL",     "LIMIT",  "WITH"};

[[noreturn]] void Bad(const std::string& why) {
    throw EngineError(engine_error::kSintaxis,
                      "Error de sintaxis en la instrucción SQL: " + why + ".");
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return out;
}

// Bytes from 0x80 up count as letters, so accented names tokenize as words.
bool IsWordStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

bool IsWordChar(char c) {
    // $ and # may continue a word after its first character.
    return IsWordStart(c) || (c >= '0' && c <= '9') || c == '$' || c == '#';
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) {
                ++i;
            }
            // A run of whitespace collapses to one Space token, kept so Range can reproduce word
            // boundaries.
            tokens.push_back({Tok::Space, " "});
        } else if (IsWordStart(c)) {
            const std::size_t b = i;
            while (i < s.size() && IsWordChar(s[i])) ++i;
            tokens.push_back({Tok::Word, std::string(s.substr(b, i - b))});
        } else if ((c >= '0' && c <= '9') ||
                   (c == '.' && i + 1 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '9')) {
            const std::size_t b = i;
            while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == '.')) ++i;
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                ++i;
                if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
                while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
            }
            tokens.push_back({Tok::Number, std::string(s.substr(b, i - b))});
        } else if (c == '[') {
            const std::size_t close = s.find(']', i + 1);
            if (close == std::string_view::npos) Bad("falta ']'");
            // The first ']' ends the identifier, whose text is everything between the brackets.
            tokens.push_back({Tok::Ident, std::string(s.substr(i + 1, close - i - 1))});
            i = close + 1;
        } else if (c == '\'' || c == '"') {
            std::string text;
            ++i;
            for (;;) {
                if (i >= s.size()) Bad("falta cerrar un texto entre comillas");
                if (s[i] == c) {
                    if (i + 1 < s.size() && s[i + 1] == c) {
                        text.push_back(c);
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text.push_back(s[i++]);
            }
            tokens.push_back({Tok::String, std::move(text)});
        } else {
            std::string sym(1, c);
            if (i + 1 < s.size()) {
                const std::string two(s.substr(i, 2));
                if (two == "<>" || two == "<=" || two == ">=" || two == "!=" || two == "||") {
                    sym = two;
                }
            }
            i += sym.size();
            // A semicolon is allowed only at the end, alone or repeated with whitespace; text
            // after it counts as a second statement and is refused.
            if (sym == ";") {
                while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' ||
                                        s[i] == '\n' || s[i] == ';')) {
                    ++i;
                }
                if (i < s.size()) Bad("hay más de una instrucción");
                continue;
            }
            // The first character decides validity, which also covers the two-character operators.
            if (std::string_view("()*,.=<>+-/&%!|").find(c) == std::string_view::npos) {
                Bad("carácter no válido '" + sym + "'");
            }
            tokens.push_back({Tok::Symbol, std::move(sym)});
        }
    }
    return tokens;
}

// Doubles embedded quotes: a"b becomes "a""b".
std::string QuoteIdent(std::string_view name) {
    std::string out = "\"";
    for (char c : name) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    return out + "\"";
}

std::string QuoteString(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    return out + "'";
}

// Drops a .DBF suffix in any case when something precedes it, so Clientes.dbf binds as Clientes.
std::string TableName(std::string name) {
    if (name.size() > 4 && Upper(name.substr(name.size() - 4)) == ".DBF") {
        name.resize(name.size() - 4);
    }
    if (name.empty()) Bad("falta el nombre de una tabla");
    return name;
}

class Translator {
public:
    Translator(std::vector<Token> tokens, const TableBinder& bind)
        : t_(std::move(tokens)), bind_(bind) {}

    // SELECT is translated whole. INSERT binds its target, reads an optional column list and
    // translates what follows (the SELECT or VALUES). UPDATE and DELETE are rebuilt around the
    // bound table and its alias. CREATE is parsed into st.fields or st.index.
    JetStatement Run() {
        JetStatement st;
        std::size_t i = Skip(0);
        const std::string first = WordAt(i);
        if (first == "SELECT") {
            st.kind = JetStatement::Kind::Query;
            st.sql = Range(i, t_.size());
        } else if (first == "INSERT") {
            i = Expect(Skip(i + 1), "INTO");
            TableRef ref;
            i = Ref(i, ref, nullptr);
            st.kind = JetStatement::Kind::Insert;
            // true binds a table the statement writes; tables read in FROM and JOIN are bound with
            // false.
            st.target = bind_(ref, true);
            i = Skip(i);
            if (IsSymbol(i, "(")) {
                const std::size_t close = Match(i);
                // Column names may be any word or bracketed name, keywords included, separated by
                // commas.
                for (std::size_t k = Skip(i + 1); k < close; k = Skip(k + 1)) {
                    if (t_[k].kind != Tok::Word && t_[k].kind != Tok::Ident) {
                        Bad("lista de campos inválida");
                    }
                    st.columns.push_back(t_[k].text);
                    k = Skip(k + 1);
                    if (k < close && !IsSymbol(k, ",")) Bad("lista de campos inválida");
                }
                i = close + 1;
            }
            st.sql = Range(i, t_.size());
        } else if (first == "UPDATE" || first == "DELETE") {
            st.kind = first == "UPDATE" ? JetStatement::Kind::Update : JetStatement::Kind::Delete;
            i = Skip(i + 1);
            if (st.kind == JetStatement::Kind::Delete) {
                if (IsSymbol(i, "*")) i = Skip(i + 1);
                i = Expect(i, "FROM");
            }
            TableRef ref;
            std::string alias;
            i = Ref(i, ref, &alias);
            // Writing the alias, which defaults to the table's own name, keeps qualified
            // references later in the statement valid once the table is replaced by its bound
            // name.
            st.sql = (st.kind == JetStatement::Kind::Update ? "UPDATE " : "DELETE FROM ") +
                     QuoteIdent(bind_(ref, true)) + " AS " + QuoteIdent(alias) +
                     Range(i, t_.size());
        } else if (first == "CREATE") {
            i = Skip(i + 1);
            if (WordAt(i) == "TABLE") {
                CreateTable(Skip(i + 1), st);
            } else {
                if (WordAt(i) == "UNIQUE") i = Skip(i + 1);
                CreateIndex(Expect(i, "INDEX"), st);
            }
        } else {
            Bad("instrucción no reconocida");
        }
        return st;
    }

private:
    std::size_t Skip(std::size_t i) const {
        while (i < t_.size() && t_[i].kind == Tok::Space) ++i;
        return i;
    }

    // The upper-cased word at i, or empty for any other token kind or past the end, so keyword
    // tests simply fail there.
    std::string WordAt(std::size_t i) const {
        return i < t_.size() && t_[i].kind == Tok::Word ? Upper(t_[i].text) : std::string();
    }

    bool IsSymbol(std::size_t i, std::string_view s) const {
        return i < t_.size() && t_[i].kind == Tok::Symbol && t_[i].text == s;
    }

    std::size_t Expect(std::size_t i, std::string_view word) const {
        if (WordAt(i) != word) Bad("se esperaba " + std::string(word));
        return Skip(i + 1);
    }

    bool IsName(std::size_t i) const {
        return i < t_.size() && (t_[i].kind == Tok::Ident ||
                                 (t_[i].kind == Tok::Word && !kKeywords.contains(WordAt(i))));
    }

    // Returns the ')' matching the '(' at open, counting nesting; an unbalanced list throws.
    std::size_t Match(std::size_t open) const {
        int depth = 0;
        for (std::size_t k = open; k < t_.size(); ++k) {
            if (IsSymbol(k, "(")) ++depth;
            if (IsSymbol(k, ")") && --depth == 0) return k;
        }
        Bad("falta ')'");
    }

    // A table reference at `i`: name, optional IN 'folder' ['connect'], optional alias when
    // `alias` is given. Returns the index after it.
    std::size_t Ref(std::size_t i, TableRef& ref, std::string* alias) const {
        i = Skip(i);
        if (i >= t_.size() || (t_[i].kind != Tok::Word && t_[i].kind != Tok::Ident)) {
            Bad("falta el nombre de una tabla");
        }
        ref.name = TableName(t_[i].text);
        std::size_t k = Skip(i + 1);
        // IN counts as a folder clause only when a string follows it; a second string after the
        // folder is read past.
        if (WordAt(k) == "IN" && Skip(k + 1) < t_.size() && t_[Skip(k + 1)].kind == Tok::String) {
            k = Skip(k + 1);
            ref.folder = t_[k].text;
            k = Skip(k + 1);
            if (k < t_.size() && t_[k].kind == Tok::String) k = Skip(k + 1);
        }
        // Without AS, a following non-keyword name is taken as the alias. FROM clientes.dbf c
        // gives name clientes and alias c, and plain FROM clientes gives alias clientes.
        if (alias != nullptr) {
            *alias = ref.name;
            if (WordAt(k) == "AS") {
                k = Skip(k + 1);
                if (!IsName(k)) Bad("falta el alias de una tabla");
                *alias = t_[k].text;
                k = Skip(k + 1);
            } else if (IsName(k)) {
                *alias = t_[k].text;
                k = Skip(k + 1);
            }
        }
        return k;
    }

    // The tables after FROM (a list) or JOIN (one), bound and written with their aliases.
    std::size_t Tables(std::size_t i, std::size_t end, bool list, std::string& out) const {
        const std::size_t j = Skip(i);
        // A subquery, or nothing at all, is left for Range to translate, and i is returned
        // unchanged.
        if (j >= end || IsSymbol(j, "(")) return i;
        TableRef ref;
        std::string alias;
        std::size_t k = Ref(j, ref, &alias);
        out += " " + QuoteIdent(bind_(ref, false)) + " AS " + QuoteIdent(alias) + " ";
        // Only a FROM list continues past commas, recursively; JOIN takes a single table.
        if (list && IsSymbol(k, ",")) {
            out += ",";
            k = Tables(k + 1, end, true, out);
        }
        return k;
    }

    // Only symbols at depth 0 count, so f(a = b) inside a larger expression does not make the
    // expression itself a comparison.
    bool HasComparison(std::size_t b, std::size_t e) const {
        int depth = 0;
        for (std::size_t k = b; k < e; ++k) {
            if (t_[k].kind != Tok::Symbol) continue;
            const std::string& s = t_[k].text;
            if (s == "(") ++depth;
            if (s == ")") --depth;
            if (depth == 0 && (s == "=" || s == "<>" || s == "<" || s == ">" || s == "<=" ||
                               s == ">=" || s == "!=")) {
                return true;
            }
        }
        return false;
    }

    std::string Range(std::size_t b, std::size_t e) const {
        std::string out;
        std::size_t i = b;
        while (i < e) {
            const Token& tok = t_[i];
            switch (tok.kind) {
                case Tok::Space:
                    out += ' ';
                    break;
                case Tok::Word: {
                    const std::string up = Upper(tok.text);
                    out += tok.text;
                    // Tables consumes the table list after FROM or JOIN, and Range resumes where
                    // it stopped.
                    if (up == "FROM" || up == "JOIN") {
                        i = Tables(i + 1, e, up == "FROM", out);
                        continue;
                    }
                    if (up == "SELECT") {
                        i = SelectList(i + 1, e, out);
                        continue;
                    }
                    break;
                }
                case Tok::Ident:
                    out += QuoteIdent(tok.text);
                    break;
                case Tok::String:
                    out += QuoteString(tok.text);
                    break;
                case Tok::Number:
                    out += tok.text;
                    break;
                case Tok::Symbol:
                    // A parenthesised group is translated as a whole through Arguments, and its
                    // ')' must lie inside the range being written.
                    if (tok.text == "(") {
                        const std::size_t close = Match(i);
                        if (close >= e) Bad("falta ')'");
                        out += "(" + Arguments(i, close) + ")";
                        i = close + 1;
                        continue;
                    }
                    // Jet's & joins text; in SQLite that operator is ||.
                    out += tok.text == "&" ? "||" : tok.text;
                    break;
            }
            ++i;
        }
        return out;
    }

    // The items of a select list up to its FROM: an item that is a comparison is worth -1/0.
    std::size_t SelectList(std::size_t b, std::size_t e, std::string& out) const {
        std::size_t i = Skip(b);
        out += ' ';
        if (WordAt(i) == "DISTINCT" || WordAt(i) == "ALL") {
            out += t_[i].text + " ";
            i = Skip(i + 1);
        }
        // end is the FROM at depth 0, or e when there is none; the items are split at depth-0
        // commas before it.
        std::size_t end = i;
        for (int depth = 0; end < e; ++end) {
            if (IsSymbol(end, "(")) ++depth;
            if (IsSymbol(end, ")")) --depth;
            if (depth == 0 && WordAt(end) == "FROM") break;
        }
        std::size_t start = i;
        for (int depth = 0; i <= end; ++i) {
            if (i < end && IsSymbol(i, "(")) ++depth;
            if (i < end && IsSymbol(i, ")")) --depth;
            if (i < end && !(depth == 0 && IsSymbol(i, ","))) continue;
            std::size_t expr_end = i;  // before "AS alias"
            std::size_t last = i;
            while (last > start && t_[last - 1].kind == Tok::Space) --last;
            // A trailing AS name is split off so only the expression is tested and wrapped; a bare
            // alias without AS stays part of the expression.
            if (last > start + 1 && IsName(last - 1)) {
                std::size_t as = last - 1;
                while (as > start && t_[as - 1].kind == Tok::Space) --as;
                if (as > start && WordAt(as - 1) == "AS") expr_end = as - 1;
            }
            if (HasComparison(start, expr_end)) {
                // SQLite gives 1 for true, and negating it gives Jet's -1. SELECT a > b AS mayor
                // FROM t writes the expression as (-(a > b)) followed by AS mayor.
                out += "(-(" + Range(start, expr_end) + "))" + Range(expr_end, i);
            } else {
                out += Range(start, i);
            }
            if (i < end) out += ",";
            start = i + 1;
        }
        // Returning end makes Range write the FROM next and bind its tables.
        return end;
    }

    // The inside of the parentheses at `open`: the arguments of a function call have their
    // comparisons worth -1/0; any other group is translated as it stands.
    std::string Arguments(std::size_t open, std::size_t close) const {
        std::size_t prev = open;
        while (prev > 0 && t_[prev - 1].kind == Tok::Space) --prev;
        // A '(' right after a non-keyword word is a function call, as in IIF(a > b, 1, 2); after
        // IN, WHERE or nothing, it is a plain group.
        const bool call = prev > 0 && t_[prev - 1].kind == Tok::Word &&
                          !kKeywords.contains(Upper(t_[prev - 1].text));
        if (!call) return Range(open + 1, close);
        std::string out;
        std::size_t start = open + 1;
        int depth = 0;
        for (std::size_t k = open + 1; k <= close; ++k) {
            if (IsSymbol(k, "(")) ++depth;
            if (k < close && IsSymbol(k, ")")) --depth;
            if (k == close || (depth == 0 && IsSymbol(k, ","))) {
                const std::string arg = Range(start, k);
                // Each argument holding a comparison is wrapped on its own: IIF(a > b, 1, 2)
                // becomes IIF((-(a > b)),1,2).
                out += HasComparison(start, k) ? "(-(" + arg + "))" : arg;
                if (k < close) out += ",";
                start = k + 1;
            }
        }
        return out;
    }

    void CreateTable(std::size_t i, JetStatement& st) const {
        st.kind = JetStatement::Kind::CreateTable;
        i = Ref(i, st.table, nullptr);
        if (!IsSymbol(i, "(")) Bad("falta la lista de campos");
        const std::size_t close = Match(i);
        i = Skip(i + 1);
        while (i < close) {
            if (!IsName(i)) Bad("falta el nombre de un campo");
            DbfField f;
            f.name = t_[i].text;
            i = Skip(i + 1);
            const std::string type = WordAt(i);
            i = Skip(i + 1);
            std::vector<int> size;
            if (IsSymbol(i, "(")) {
                // The sizes in parentheses, such as TEXT(30) or NUMERIC(10, 2), are collected in
                // order; anything but numbers and commas is refused.
                const std::size_t c = Match(i);
                for (std::size_t k = Skip(i + 1); k < c; k = Skip(k + 1)) {
                    if (t_[k].kind == Tok::Number) {
                        size.push_back(std::stoi(t_[k].text));
                    } else if (!IsSymbol(k, ",")) {
                        Bad("tamaño de campo inválido");
                    }
                }
                i = Skip(c + 1);
            }
            if (type == "TEXT" || type == "CHAR" || type == "VARCHAR" || type == "STRING") {
                f.type = 'C';
                // Text without a size gets 254 characters.
                f.width = size.empty() ? 254 : size[0];
            } else if (type == "DOUBLE" || type == "FLOAT" || type == "REAL" || type == "NUMBER") {
                f.type = 'N';
                f.width = kDoubleWidth;
                f.decimals = kDoubleDecimals;
            } else if (type == "NUMERIC" || type == "DECIMAL") {
                f.type = 'N';
                f.width = size.empty() ? kDoubleWidth : size[0];
                // NUMERIC(10, 2) gives width 10 with 2 decimals; without a size it takes the
                // double width and 0 decimals.
                f.decimals = size.size() > 1 ? size[1] : 0;
            } else if (type == "INTEGER" || type == "INT" || type == "LONG" || type == "SHORT" ||
                       type == "SMALLINT" || type == "BYTE") {
                f.type = 'N';
                // 11 characters hold any 32-bit integer with its sign, such as -2147483648.
                f.width = 11;
            } else if (type == "DATE" || type == "DATETIME") {
                f.type = 'D';
                f.width = 8;
            } else {
                Bad("tipo de campo desconocido en '" + f.name + "'");
            }
            st.fields.push_back(std::move(f));
            if (IsSymbol(i, ",")) {
                i = Skip(i + 1);
            } else if (i != close) {
                Bad("lista de campos inválida");
            }
        }
        // Nothing may follow the closing parenthesis.
        if (Skip(close + 1) != t_.size()) Bad("texto de más después de la lista de campos");
    }

    void CreateIndex(std::size_t i, JetStatement& st) const {
        st.kind = JetStatement::Kind::CreateIndex;
        if (!IsName(i)) Bad("falta el nombre del índice");
        st.index.name = t_[i].text;
        i = Ref(Expect(Skip(i + 1), "ON"), st.table, nullptr);
        if (!IsSymbol(i, "(")) Bad("falta la lista de campos del índice");
        const std::size_t close = Match(i);
        for (std::size_t k = Skip(i + 1); k < close; k = Skip(k + 1)) {
            if (!IsName(k)) Bad("lista de campos del índice inválida");
            st.index.fields.push_back(t_[k].text);
            k = Skip(k + 1);
            // ASC is allowed after a field; any other word, DESC included, makes the list invalid.
            if (WordAt(k) == "ASC") k = Skip(k + 1);
            if (k < close && !IsSymbol(k, ",")) Bad("lista de campos del índice inválida");
        }
        if (st.index.fields.empty()) Bad("el índice no tiene campos");
        if (Skip(close + 1) != t_.size()) Bad("texto de más después del índice");
    }

    std::vector<Token> t_;
    const TableBinder& bind_;
};

}  // namespace

// Tokenizes and translates in one go; a syntax error surfaces as the thrown EngineError, never as
// a partly filled statement.
JetStatement TranslateJet(std::string_view sql, const TableBinder& bind) {
    return Translator(Tokenize(sql), bind).Run();
}

}  // namespace torv
