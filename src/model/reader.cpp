#include "reader.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "notation_warnings.h"

namespace lossless {

namespace {

// Splitting into views keeps the hot path free of copies.
template <typename Visit>
void for_each_name(std::string_view text, Visit visit) {
  for (;;) {
    size_t comma = text.find(',');
    visit(text.substr(0, comma));
    if (comma == std::string_view::npos) return;
    text.remove_prefix(comma + 1);
  }
}

name_list to_name_list(std::string_view text) {
  name_list names;
  for_each_name(text, [&](std::string_view name) { names.emplace_back(name); });
  return names;
}

std::string_view left_text(std::string_view line) { return line.substr(0, line.find('-')); }

std::string_view right_text(std::string_view line) {
  size_t arrow = line.find('>');
  return arrow == std::string_view::npos ? line : line.substr(arrow + 1);
}

// Every id of the table, ordered as std::string orders the names (by
// unsigned bytes, a proper prefix first). The sort compares the first eight
// bytes as one number, which decides for most names without reading the
// table, and the names themselves only on a tie.
std::vector<name_id> ids_in_byte_order(const name_table& names) {
  struct keyed {
    uint64_t key;  // the first eight bytes, big-endian, zero-padded
    name_id id;
  };
  std::vector<keyed> order(static_cast<size_t>(names.size()));
  for (name_id id = 0; id < names.size(); ++id) {
    const std::string_view name = names.name(id);
    uint64_t key = 0;
    for (size_t b = 0; b < 8; ++b)
      key = key << 8 | (b < name.size() ? static_cast<unsigned char>(name[b]) : 0u);
    order[static_cast<size_t>(id)] = {key, id};
  }
  std::sort(order.begin(), order.end(), [&](const keyed& a, const keyed& b) {
    if (a.key != b.key) return a.key < b.key;
    return names.name(a.id) < names.name(b.id);
  });
  std::vector<name_id> ids(order.size());
  for (size_t i = 0; i < order.size(); ++i) ids[i] = order[i].id;
  return ids;
}

// Gives m room for the sub-schemas that bytes starts with: the lines up to
// the first empty one (a carriage return alone counts as empty), each with
// one name more than it has commas. Counting takes a few milliseconds on
// megabytes; regrowing would copy the lists and, for a moment, hold them
// twice.
void reserve_for(std::string_view bytes, matrix& m) {
  if (bytes.empty() || bytes[0] == '\n' || bytes.starts_with("\r\n")) return;
  const std::string_view section = bytes.substr(0, std::min(bytes.find("\n\n"), bytes.find("\n\r\n")));
  const size_t lines = static_cast<size_t>(std::count(section.begin(), section.end(), '\n')) + 1;
  m.reserve_halmazok(lines, lines + static_cast<size_t>(std::count(section.begin(), section.end(), ',')));
}

// The next line of bytes, as read_decomposition takes it: without its line
// feed, and without a carriage return before that.
std::string_view take_line(std::string_view& bytes) {
  const size_t end = bytes.find('\n');
  std::string_view line = bytes.substr(0, end);
  bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Whether with can stand at each place of a fix on a dependency line
// without moving the line's sides, which the first '-' and the first '>'
// bound: a suggested name may hold either (a sub-schema's name is split at
// commas only), and typed there it would not be read as that name.
bool keeps_sides(std::string_view line, const line_fix& fix) {
  const size_t hyphen = line.find('-'), arrow = line.find('>');
  const bool with_hyphen = fix.with.find('-') != std::string::npos;
  const bool with_arrow = fix.with.find('>') != std::string::npos;
  for (int64_t at : fix.at) {
    const size_t begin = static_cast<size_t>(at), end = begin + fix.replace.size();
    const auto inside = [&](size_t x) { return x != std::string_view::npos && begin <= x && x < end; };
    if (inside(hyphen) || inside(arrow) || (with_hyphen && begin < hyphen) || (with_arrow && begin < arrow))
      return false;
  }
  return true;
}

// Places the fixes of the warnings at fixed, all of one line, on its names
// as the reader split them, and drops those it cannot place. One pass
// serves them all: a line of a million names may have thousands.
void place_on_line(std::string_view line, bool subschema, std::vector<warning>& warnings,
                   std::span<const size_t> fixed) {
  std::unordered_map<std::string_view, std::vector<int64_t>> places;
  for (size_t i : fixed) {
    line_fix& fix = *warnings[i].fix;
    if (fix.replace == line)
      fix.at = {0};
    else
      places.try_emplace(fix.replace);
  }
  if (!places.empty()) {
    auto visit = [&](std::string_view name) {
      const auto it = places.find(name);
      if (it != places.end()) it->second.push_back(name.data() - line.data());
    };
    if (subschema) {
      for_each_name(line, visit);
    } else {
      for_each_name(left_text(line), visit);
      for_each_name(right_text(line), visit);
    }
  }
  for (size_t i : fixed) {
    line_fix& fix = *warnings[i].fix;
    if (fix.at.empty()) {
      const auto it = places.find(fix.replace);
      if (it != places.end()) fix.at = it->second;
      // The two sides share the names between a '>' and a later '-'.
      std::sort(fix.at.begin(), fix.at.end());
      fix.at.erase(std::unique(fix.at.begin(), fix.at.end()), fix.at.end());
    }
    const int64_t length = static_cast<int64_t>(fix.replace.size());
    const bool apart = std::adjacent_find(fix.at.begin(), fix.at.end(), [&](int64_t a, int64_t b) {
                         return b < a + length;
                       }) == fix.at.end();
    if (fix.at.empty() || !apart || (!subschema && !keeps_sides(line, fix))) warnings[i].fix.reset();
  }
}

// Finds each fix's places on its line; subschemas_end is the line that
// ended the sub-schemas.
void place_fixes(std::string_view bytes, int64_t subschemas_end, std::vector<warning>& warnings) {
  std::vector<size_t> fixed;
  for (size_t i = 0; i < warnings.size(); ++i)
    if (warnings[i].fix) fixed.push_back(i);
  if (fixed.empty()) return;
  std::stable_sort(fixed.begin(), fixed.end(),
                   [&](size_t a, size_t b) { return warnings[a].line < warnings[b].line; });
  int64_t line_number = 0;
  std::string_view line;
  for (size_t first = 0; first < fixed.size();) {
    const int64_t wanted = warnings[fixed[first]].line;
    size_t last = first;
    while (last < fixed.size() && warnings[fixed[last]].line == wanted) ++last;
    for (; line_number < wanted && !bytes.empty(); ++line_number) line = take_line(bytes);
    const std::span<const size_t> here(fixed.data() + first, last - first);
    if (line_number == wanted)
      place_on_line(line, wanted < subschemas_end, warnings, here);
    else
      for (size_t i : here) warnings[i].fix.reset();
    first = last;
  }
}

// Takes the lines one at a time; the caller stops feeding once feed()
// answers false, and calls finish() at the end of input.
class loader {
 public:
  loader(matrix& m, std::vector<int64_t>* dependency_lines) : m_(m), dependency_lines_(dependency_lines) {}

  bool feed(std::string_view line) {
    const bool more = read_line(line);
    notation_.line_read(m_.get_names().size());
    return more;
  }

  // Where the dependency section ended: the line that ended it.
  int64_t line_number() const { return line_number_; }
  // The line that ended the sub-schemas; past the last line while none has.
  int64_t subschemas_end() const { return in_subschemas_ ? line_number_ + 1 : subschemas_end_; }

  input_warnings& warnings() { return warnings_; }

  std::vector<warning> finish() {
    if (in_subschemas_) end_subschemas();
    const name_table& names = m_.get_names();
    std::vector<warning> notation = notation_.decide(names, subschema_names_);
    warnings_.suggest_near_names(names);
    return warnings_.take(std::move(notation), [&](name_id id) { return notation_.explains(names, id); });
  }

 private:
  bool read_line(std::string_view line) {
    if (++line_number_ == 1) warnings_.first_line(line);
    if (in_subschemas_) {
      if (line.empty()) {
        end_subschemas();
        return true;
      }
      split(line, left_);
      warnings_.subschema(line_number_, line, left_);
      m_.insert_halmaz_views(left_);
      notation_.subschema(line_number_, left_, m_.get_names());
      ++subschemas_;
      return true;
    }
    if (line.empty()) return false;
    if (line.find('-') == std::string_view::npos || line.find('>') == std::string_view::npos) {
      warnings_.not_a_dependency(line_number_);
      return true;
    }
    split(left_text(line), left_);
    split(right_text(line), right_);
    m_.insert_fugg_views(left_, right_);
    const fuggoseg& deps = m_.get_fuggosegek();
    const size_t last = deps.left_sides().size() - 1;
    warnings_.dependency(line_number_, line, left_, right_, [&](int side, size_t i) {
      return (side == 0 ? deps.left_sides() : deps.right_sides())[last][i];
    });
    if (dependency_lines_) dependency_lines_->push_back(line_number_);
    return true;
  }

  static void split(std::string_view text, std::vector<std::string_view>& names) {
    names.clear();
    for_each_name(text, [&](std::string_view name) { names.push_back(name); });
  }

  // Until the dependencies start, the model holds only sub-schema names, so
  // they are the names with the lowest ids, and a name's id tells from then
  // on whether a sub-schema holds it.
  void end_subschemas() {
    subschemas_end_ = line_number_;
    subschema_names_ = m_.get_names().size();
    m_.set_attr_ids(ids_in_byte_order(m_.get_names()));
    warnings_.end_of_subschemas(subschemas_, subschema_names_);
    in_subschemas_ = false;
  }

  matrix& m_;
  std::vector<int64_t>* dependency_lines_;
  bool in_subschemas_ = true;
  int64_t line_number_ = 0;
  int64_t subschemas_end_ = 0;
  int32_t subschema_names_ = 0;
  size_t subschemas_ = 0;
  std::vector<std::string_view> left_, right_;  // reused, to spare allocations
  input_warnings warnings_;
  notation_warnings notation_;
};

}  // namespace

std::vector<warning> read_decomposition(std::string_view bytes, matrix& m,
                                        std::vector<int64_t>* dependency_lines) {
  reserve_for(bytes, m);
  const std::string_view input = bytes;
  loader load(m, dependency_lines);
  while (!bytes.empty()) {
    if (!load.feed(take_line(bytes))) {
      load.warnings().unread_rest(load.line_number(), bytes);
      break;
    }
  }
  const int64_t subschemas_end = load.subschemas_end();
  std::vector<warning> warnings = load.finish();
  place_fixes(input, subschemas_end, warnings);
  return warnings;
}

void make_line_copy(std::string& bytes) {
  size_t out = 0;
  for (size_t in = 0; in < bytes.size(); ++in) {
    if (bytes[in] == '\r' && in + 1 < bytes.size() && bytes[in + 1] == '\n') continue;
    bytes[out++] = bytes[in];
  }
  bytes.resize(out);
  if (!bytes.empty() && bytes.back() != '\n') bytes.push_back('\n');
}

}  // namespace lossless

lossless::name_list feldolgoz_sor(std::string sor) { return lossless::to_name_list(sor); }

lossless::name_list feldolgoz_baloldal(std::string sor) {
  return lossless::to_name_list(lossless::left_text(sor));
}

lossless::name_list feldolgoz_jobboldal(std::string sor) {
  return lossless::to_name_list(lossless::right_text(sor));
}

std::istream& operator>>(std::istream& in, matrix& m) {
  lossless::loader load(m, nullptr);
  std::string line;
  while (std::getline(in, line)) {
    // getline sets eof when the line ended at the end of input rather than
    // at a line feed; only a carriage return before a line feed is dropped.
    if (!in.eof() && !line.empty() && line.back() == '\r') line.pop_back();
    if (!load.feed(line)) break;
  }
  load.finish();
  return in;
}
