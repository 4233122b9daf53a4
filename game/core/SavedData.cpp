/*
 * Keeps records of named integers and texts under string keys, and turns the whole store into an
 * NRBF stream and back. For writing, GraphBuilder lays the store out as graph nodes described by
 * Layouts, and nrbf::Write makes the bytes. For reading, ReadStream parses the bytes within
 * StoreLimits and StoreReader checks the graph against the same kind of Layouts while copying it
 * out. Both directions track records by identity, so a record shared by two keys is still one
 * object after a round trip.
 */
#include "game/core/SavedData.h"

#include "game/core/FileData.h"
#include "game/core/SaveFormat.h"
#include "game/core/SaveStream.h"
#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

#include <fmt/format.h>

#include <unordered_map>

namespace game {

// ---------------------------------------------------------------------------------------------------------------
// The records.

void SimpleData::Config(const std::string& key, std::int32_t value) { parameterI.Set(key, value); }

void SimpleData::Config(const std::string& key, std::string value) { parameterS.Set(key, std::move(value)); }

void SimpleData::Delete(const std::string& key) {
  // A key held by both maps loses only its integer here; its text stays until a second call.
  if (!parameterI.Remove(key)) parameterS.Remove(key);
}

bool SimpleData::HasData(const std::string& key) const { return parameterI.Contains(key) || parameterS.Contains(key); }

namespace {
// The keys are copied out, so a caller may change the map while walking the result.
template <typename Map> std::vector<std::string> Keys(const Map& map) {
  std::vector<std::string> keys;
  keys.reserve(map.size());
  for (const auto& e : map) keys.push_back(e.key);
  return keys;
}
} // namespace

std::vector<std::string> SimpleData::AllIntKeys() const { return Keys(parameterI); }

std::vector<std::string> SimpleData::AllStringKeys() const { return Keys(parameterS); }

std::int32_t SimpleData::GetInt(const std::string& key) const {
  const std::int32_t* v = parameterI.Find(key);
  return v ? *v : 0;
}

std::optional<std::string> SimpleData::GetString(const std::string& key) const {
  const std::optional<std::string>* v = parameterS.Find(key);
  // An absent key and a stored null text both come back as nullopt; AllStringKeys lists only the
  // latter.
  return v ? *v : std::nullopt;
}

void SavedData::Save(const std::string& key, std::shared_ptr<SimpleData> data) { file.Set(key, std::move(data)); }

void SavedData::Delete(const std::string& key) { file.Remove(key); }

std::shared_ptr<SimpleData> SavedData::Load(const std::string& key) const {
  const std::shared_ptr<SimpleData>* v = file.Find(key);
  // Null means either an absent key or a stored null; Haskey tells them apart.
  return v ? *v : nullptr;
}

std::vector<std::string> SavedData::AllKey() const { return Keys(file); }

bool SavedData::Haskey(const std::string& key) const { return file.Contains(key); }

bool SavedData::SaveFile(const std::string& name) const { return FileData::Save(name, *this); }

bool SavedData::LoadFile(const std::string& name) {
  // The file is read into a separate store, so the old content is replaced whole: by the file's,
  // or by an empty store on failure.
  std::optional<SavedData> loaded = FileData::Load<SavedData>(name);
  *this = loaded ? std::move(*loaded) : SavedData();
  return loaded.has_value();
}

bool SavedData::operator==(const SavedData& other) const {
  if (file.Version() != other.file.Version() || file.HashSize() != other.file.HashSize() ||
      file.size() != other.file.size())
    return false;
  // The sizes were found equal above, so the end of one map is the end of both.
  for (auto a = file.begin(), b = other.file.begin(); a != file.end(); ++a, ++b) {
    if (a->key != b->key || !a->value != !b->value) return false;
    // Contents are compared, not pointers: one record under two keys equals two separate records
    // with the same fields.
    if (a->value && !(*a->value == *b->value)) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------------------------
// The stream form.

namespace {

using nrbf::ClassInfo;
using nrbf::DictionaryLayout;
using nrbf::TypeArgument;
using nrbf::TypeSpec;
using nrbf::Value;

// Every layout of a store's stream for one library (its full name).
struct Layouts {
  explicit Layouts(const std::string& library)
      : file(TypeArgument::String(), TypeArgument::Class("SimpleData", library)),
        ints(TypeArgument::String(), TypeArgument::Int32()), texts(TypeArgument::String(), TypeArgument::String()) {
    savedData.name = "SavedData";
    savedData.library = library;
    savedData.memberNames = {"file"};
    savedData.memberTypes = {file.member};
    simpleData.name = "SimpleData";
    simpleData.library = library;
    // These positions are the member indexes that GraphBuilder::Record and StoreReader::Record
    // use, from 0 for dataFormatType to 3 for parameterS, so a reordering has to change all of
    // them and the types below.
    simpleData.memberNames = {"dataFormatType", "dataKey", "parameterI", "parameterS"};
    simpleData.memberTypes = {TypeSpec::Of(nrbf::PrimitiveType::Int32), TypeArgument::String().member, ints.member,
                              texts.member};
  }
  DictionaryLayout file, ints, texts;
  ClassInfo savedData, simpleData;
};

// Builds the graph of one store. Classes are handed to the graph by address, so the Layouts must
// outlive both the builder and the graph. Build moves the graph out, so a builder serves once.
class GraphBuilder {
public:
  explicit GraphBuilder(const Layouts& layouts) : L(layouts) {}

  nrbf::Graph Build(const SavedData& data) {
    g.root = g.AddClass(&L.savedData);
    // One comparer node serves the outer dictionary and both maps of every record, as all of them
    // are keyed by string.
    comparer = g.AddClass(&L.file.comparer);
    Set(g.root, 0, Dictionary(L.file, data.file, [&](const std::shared_ptr<SimpleData>& d) { return Record(d); }));
    return std::move(g);
  }

private:
  // Nodes are named by index and v is finished before the member is looked up, so nodes added
  // while making v cannot disturb the slot written here.
  void Set(std::uint32_t node, std::uint32_t i, Value v) { g.Member(node, i) = v; }

  // One string object per distinct text.
  Value Text(const std::string& s) {
    // The 0 is a placeholder, replaced at once by the real node index when the text is new.
    auto [it, inserted] = strings.try_emplace(s, 0);
    if (inserted) it->second = g.AddString(s);
    return Value::Ref(it->second);
  }
  Value Text(const std::optional<std::string>& s) { return s ? Text(*s) : Value::Null(); }

  template <typename V, typename F>
  Value Dictionary(const DictionaryLayout& layout, const nrbf::Dictionary<std::string, V>& map, F value) {
    std::vector<std::uint32_t> pairs;
    // Version and hash size come from the map, so the stream repeats its state. pairs receives one
    // node per entry, which the loop below fills in the map's order.
    const std::uint32_t n = nrbf::AddDictionary(g, layout, comparer, map.Version(), map.HashSize(),
                                                static_cast<std::uint32_t>(map.size()), pairs);
    std::size_t i = 0;
    for (const auto& e : map) {
      Set(pairs[i], 0, Text(e.key));
      Set(pairs[i], 1, value(e.value));
      ++i;
    }
    return Value::Ref(n);
  }

  Value Record(const std::shared_ptr<SimpleData>& d) {
    if (!d) return Value::Null();
    // Records are told apart by address: one saved under "a" and "b" gets one node and two
    // references, while two equal but separate records get two nodes.
    auto [it, inserted] = records.try_emplace(d.get(), 0);
    if (!inserted) return Value::Ref(it->second);
    const std::uint32_t n = g.AddClass(&L.simpleData);
    it->second = n;
    Set(n, 0, Value::Int32(d->dataFormatType));
    Set(n, 1, Text(d->dataKey));
    Set(n, 2, Dictionary(L.ints, d->parameterI, [](std::int32_t v) { return Value::Int32(v); }));
    Set(n, 3, Dictionary(L.texts, d->parameterS, [&](const std::optional<std::string>& v) { return Text(v); }));
    return Value::Ref(n);
  }

  const Layouts& L;
  nrbf::Graph g;
  std::uint32_t comparer = 0;
  std::unordered_map<std::string, std::uint32_t> strings;
  std::unordered_map<const SimpleData*, std::uint32_t> records;
};

// Bounds for a store file: far above what a keyed store of settings holds, far below what would strain memory.
nrbf::Limits StoreLimits() {
  nrbf::Limits l;
  l.maxArrayLength = 1u << 18;
  l.maxValues = 1u << 22;
  l.maxMembers = 16;
  l.maxStringBytes = 1u << 16;
  l.maxDepth = 8;
  return l;
}

// Texts copied out of the stream in all: a string may be referred to from many places, and each place gets its own
// copy, so the copies are bounded rather than the stream's size alone.
constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;

// Copies a parsed graph into a store, checking it on the way. The first failure returns false
// through every caller up to Run, which drops the half-filled store. The marks and the text count
// build up over a Run, so each reader is used for one.
class StoreReader {
public:
  // Both tables have one slot per node, so a node's index is its index in them.
  explicit StoreReader(const nrbf::Graph& graph)
      : g(graph), used(graph.nodes.size(), false), made(graph.nodes.size()) {}

  std::optional<SavedData> Run(std::string& error) {
    SavedData data;
    if (ReadRoot(data)) return data;
    error = error_;
    return std::nullopt;
  }

private:
  // Returns false so that callers can return it directly. A null or a plain number has no node to
  // give an offset, so callers pass the node that holds it.
  bool Fail(std::uint32_t node, std::string_view what) {
    error_ = fmt::format("offset {}: {}", g.nodes[node].offset, what);
    return false;
  }

  bool IsClass(std::uint32_t node, const ClassInfo& layout) const {
    const nrbf::Node& n = g.nodes[node];
    return n.kind == nrbf::Node::Kind::Class && !n.valueType && nrbf::SameLayout(*n.cls, layout);
  }

  bool Text(const Value& v, std::uint32_t owner, std::string& out) {
    if (!v.IsNode() || g.nodes[v.node].kind != nrbf::Node::Kind::String) return Fail(owner, "a text that is not one");
    const std::string& s = g.String(v.node);
    textBytes += s.size();
    // The count is raised before copying. A text of 65536 bytes can be copied 1024 times, which
    // makes 67108864 and just meets the bound; one more copy fails.
    if (textBytes > kMaxTextBytes) return Fail(owner, "texts repeated beyond bounds");
    out = s;
    return true;
  }
  bool Text(const Value& v, std::uint32_t owner, std::optional<std::string>& out) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    return Text(v, owner, out.emplace());
  }

  // A dictionary member: its pairs through item(value, owner, out), its state restored as .NET restores it. A
  // dictionary (or its array of pairs) reached twice is refused: the store holds its maps by value.
  template <typename V, typename F>
  bool Dictionary(const Value& v, std::uint32_t owner, const DictionaryLayout& layout,
                  nrbf::Dictionary<std::string, V>& out, F item) {
    if (!v.IsNode()) return Fail(owner, "missing dictionary");
    nrbf::DictionaryNode d;
    std::string why;
    if (!nrbf::ReadDictionary(g, v.node, layout, d, why)) {
      error_ = why;
      return false;
    }
    // A hash size of 0 means there is no array of pairs, so d.array is used as an index only when
    // the size is not 0.
    if (used[v.node] || (d.hashSize != 0 && used[d.array])) return Fail(v.node, "dictionary shared by two owners");
    used[v.node] = true;
    if (d.hashSize != 0) used[d.array] = true;
    std::vector<typename nrbf::Dictionary<std::string, V>::Entry> entries(d.pairs.size());
    for (std::size_t i = 0; i < d.pairs.size(); ++i) {
      if (!Text(g.Member(d.pairs[i], 0), d.pairs[i], entries[i].key)) return false;
      if (!item(g.Member(d.pairs[i], 1), d.pairs[i], entries[i].value)) return false;
    }
    // The entries go over in one step with the stream's version and hash size; inserting them one
    // by one would give the map a state of its own.
    if (!out.Restore(d.version, d.hashSize, std::move(entries))) return Fail(v.node, "dictionary with a repeated key");
    return true;
  }

  bool Record(const Value& v, std::uint32_t owner, std::shared_ptr<SimpleData>& out) {
    if (v.IsNull()) {
      out.reset();
      return true;
    }
    if (!v.IsNode() || !IsClass(v.node, L->simpleData)) return Fail(owner, "a stored value that is not a SimpleData");
    const std::uint32_t n = v.node;
    // A second reference to the same node gets the record already made, so a change made through
    // one key shows under the other.
    if (made[n]) {
      out = made[n];
      return true;
    }
    out = made[n] = std::make_shared<SimpleData>();
    // This member has no type test of its own: it relies on IsClass having matched the layout,
    // which declares it Int32.
    out->dataFormatType = g.Member(n, 0).AsInt32();
    return Text(g.Member(n, 1), n, out->dataKey) &&
           Dictionary(g.Member(n, 2), n, L->ints, out->parameterI,
                      [&](const Value& i, std::uint32_t at, std::int32_t& value) {
                        if (!i.Is(nrbf::PrimitiveType::Int32)) return Fail(at, "an integer that is not one");
                        value = i.AsInt32();
                        return true;
                      }) &&
           Dictionary(
               g.Member(n, 3), n, L->texts, out->parameterS,
               [&](const Value& s, std::uint32_t at, std::optional<std::string>& value) { return Text(s, at, value); });
  }

  bool ReadRoot(SavedData& data) {
    const std::uint32_t root = g.root;
    const nrbf::Node& n = g.nodes[root];
    if (n.kind != nrbf::Node::Kind::Class || n.cls->name != "SavedData" || n.cls->library.empty())
      return Fail(root, "the root is not a SavedData");
    // The layouts are built for the library the root itself names, so a store written under
    // another library name can be read too. This has to come before any IsClass or Record call,
    // which need L.
    layouts.emplace(n.cls->library);
    L = &*layouts;
    if (!IsClass(root, L->savedData)) return Fail(root, "the root is not a SavedData of the known layout");
    return Dictionary(
        g.Member(root, 0), root, L->file, data.file,
        [&](const Value& v, std::uint32_t at, std::shared_ptr<SimpleData>& out) { return Record(v, at, out); });
  }

  const nrbf::Graph& g;
  std::optional<Layouts> layouts; // for the library the file names
  const Layouts* L = nullptr;
  std::string error_;
  std::vector<bool> used;                        // dictionaries and pair arrays already read
  std::vector<std::shared_ptr<SimpleData>> made; // per node: the record made from it
  std::size_t textBytes = 0;
};

} // namespace

std::string SavedData::Write(const SavedData& data, std::string_view libraryName) {
  const Layouts layouts(FullLibraryName(libraryName.empty() ? SaveFormat::LibraryName() : std::string(libraryName)));
  // layouts is a local that lives until the bytes are made, as the graph refers to its classes by
  // address.
  return nrbf::Write(GraphBuilder(layouts).Build(data));
}

std::optional<SavedData> SavedData::Read(std::string_view bytes, std::string* error) {
  // The graph is reused by the thread's next read; the store keeps nothing of it, since texts are
  // copied and records made anew.
  return ReadStream<SavedData, StoreReader>(bytes, StoreLimits(), error);
}

} // namespace game
