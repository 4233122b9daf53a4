#include "nrbf/Writer.h"

#include "nrbf/AddressMap.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace nrbf {

// What the writer looks up while it writes, kept by a Writer between streams.
struct Writer::Tables {
  std::vector<std::int32_t> ids;                               // per node: its object id, 0 before it has one
  std::vector<std::uint32_t> queue;                            // the breadth-first queue, read from its front
  std::vector<std::pair<std::string, std::int32_t>> libraries; // names written so far, with their ids (a few)
  AddressMap<std::int32_t> libraryNames;                       // name strings found among them
  struct NamedLayout {
    const ClassInfo* cls;
    std::int32_t id;
  };
  // Per layout met in the stream: the id of the object whose record holds the layout, which later objects of the
  // layout refer to (0: the layout is written in full every time), and how its members are written (PlanOf).
  struct Plan {
    std::int32_t layoutId = 0;
    std::uint32_t first = 0; // into members
    bool announces = false;  // a member's library may need announcing
  };
  AddressMap<std::uint32_t> plans; // into planList
  std::vector<Plan> planList;
  std::vector<std::uint8_t> members;
  std::unordered_map<std::string_view, NamedLayout> layoutsByName;

  void Clear(std::size_t nodes) {
    ids.assign(nodes, 0);
    queue.clear();
    queue.reserve(nodes);
    libraries.clear();
    libraryNames.Clear();
    plans.Clear();
    planList.clear();
    members.clear();
    layoutsByName.clear();
  }
};

namespace {

class StreamWriter {
public:
  StreamWriter(const Graph& graph, std::string& out, Writer::Tables& tables)
      : graph_(graph), out_(out), t_(tables), ids_(tables.ids) {
    t_.Clear(graph.nodes.size());
  }

  void Run() {
    // The bytes go through a cursor into room made ahead (a little above what a stream of this graph takes), grown
    // when a long string needs it and cut to length at the end.
    start_ = out_.size();
    out_.resize(start_ + graph_.nodes.size() * 16 + graph_.values.size() * 5 + 1024);
    p_ = out_.data() + start_;
    end_ = out_.data() + out_.size();
    // The root takes the first id before anything else; the stream header names it.
    const std::int32_t rootId = ObjectId(graph_.root).id;
    Byte(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1); // no header objects
    Int32(1);  // major version
    Int32(0);  // minor version
    t_.queue.push_back(graph_.root);
    for (std::size_t next = 0; next < t_.queue.size(); ++next) {
      const std::uint32_t n = t_.queue[next];
      Library(LibraryOf(n));
      WriteNode(n, ids_[n]);
    }
    Byte(RecordType::MessageEnd);
    out_.resize(static_cast<std::size_t>(p_ - out_.data()));
  }

private:
  struct Id {
    std::int32_t id;
    bool isNew;
  };

  // BinaryFormatter's id rule: every request takes the next number of one counter, whether or not the object was
  // seen before (a repeat keeps its first id), except a request for the object asked about just before; value types
  // get the negated number and are never remembered.
  Id ObjectId(std::uint32_t n) {
    if (n == previous_) return {previousId_, false};
    const std::int32_t candidate = next_++;
    bool isNew = false;
    if (ids_[n] == 0) {
      ids_[n] = candidate;
      isNew = true;
    }
    previous_ = n;
    previousId_ = ids_[n];
    return {ids_[n], isNew};
  }
  std::int32_t ValueTypeId() { return -(next_++); }

  // The library of the object's own type: a class's library, an array's element type's library.
  const std::string& LibraryOf(std::uint32_t n) const {
    const Node& node = graph_.nodes[n];
    if (node.kind == Node::Kind::Class) return node.cls->library;
    if (node.kind == Node::Kind::Array) return node.elementType->library;
    return empty_;
  }

  // Writes the library record the first time a library is needed; its id comes from the object counter.
  std::int32_t Library(const std::string& name) {
    if (name.empty()) return 0;
    // Layouts of one library share its name string: most lookups end here.
    if (&name == lastLibrary_) return lastLibraryId_;
    // A stream names one library or two, each from a hundred strings or so (one per layout and member type): a
    // string met before is found by its address, a new one by its text.
    std::int32_t id = 0;
    if (const std::int32_t* known = t_.libraryNames.Find(&name)) {
      id = *known;
    } else {
      for (const auto& [text, textId] : t_.libraries)
        if (text == name) {
          id = textId;
          t_.libraryNames.TryEmplace(&name, id);
          break;
        }
    }
    if (id != 0) {
      lastLibrary_ = &name;
      lastLibraryId_ = id;
      return id;
    }
    id = next_++;
    previous_ = kNoNode; // the library's name string is now the object asked about just before
    t_.libraries.emplace_back(name, id);
    t_.libraryNames.TryEmplace(&name, id);
    Byte(RecordType::BinaryLibrary);
    Int32(id);
    String(name);
    return id;
  }

  void WriteNode(std::uint32_t n, std::int32_t id) {
    const Node& node = graph_.nodes[n];
    if (node.kind == Node::Kind::Array) return WriteArray(n, id);
    if (node.kind == Node::Kind::String) {
      Byte(RecordType::BinaryObjectString);
      Int32(id);
      String(graph_.String(n));
      return;
    }
    WriteClass(n, id);
  }

  void WriteClass(std::uint32_t n, std::int32_t id) {
    const Node& node = graph_.nodes[n];
    const ClassInfo& cls = *node.cls;
    bool inFull = false;
    // A copy, and the member kinds read by index: a value type written inside this object adds its own plan.
    const Writer::Tables::Plan plan = PlanOf(node.cls, id, inFull);
    const std::vector<std::uint8_t>& kinds = t_.members;
    const Value* values = graph_.values.data() + node.first;
    // Libraries of the member types are announced before the object that uses them.
    if (plan.announces)
      for (std::uint32_t i = 0; i < node.count; ++i) {
        if (kinds[plan.first + i] != kAnnounced) continue;
        const Value& v = values[i];
        Library(v.IsNode() ? LibraryOf(v.node) : cls.memberTypes[i].library);
      }
    if (!inFull) {
      Byte(RecordType::ClassWithId);
      Int32(id);
      Int32(plan.layoutId);
    } else {
      const bool system = cls.library.empty();
      Byte(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      Int32(id);
      String(cls.name);
      Int32(static_cast<std::int32_t>(node.count));
      for (const std::string& name : cls.memberNames) String(name);
      for (const TypeSpec& t : cls.memberTypes) Put(static_cast<char>(t.binaryType));
      for (const TypeSpec& t : cls.memberTypes) TypeInfo(t);
      if (!system) Int32(Library(cls.library));
    }
    for (std::uint32_t i = 0; i < node.count; ++i) {
      const Value& v = values[i];
      const std::uint8_t kind = kinds[plan.first + i];
      if (kind == kFourBytes) {
        Int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits)));
      } else if (kind == kPrimitive) {
        Raw(v);
      } else if (v.IsNull()) {
        Byte(RecordType::ObjectNull);
      } else {
        Item(v);
      }
    }
  }

  // How each member of a layout is written, worked out once per layout and stream: a four-byte primitive (nearly
  // every value of a save), another primitive, an object whose library is announced first, or a string.
  static constexpr std::uint8_t kFourBytes = 0, kPrimitive = 1, kAnnounced = 2, kString = 3;

  // inFull: whether this object writes the layout in full.
  Writer::Tables::Plan PlanOf(const ClassInfo* cls, std::int32_t id, bool& inFull) {
    auto [index, inserted] = t_.plans.TryEmplace(cls, 0);
    if (!inserted) {
      const Writer::Tables::Plan& known = t_.planList[*index];
      inFull = known.layoutId == 0;
      return known;
    }
    *index = static_cast<std::uint32_t>(t_.planList.size());
    Writer::Tables::Plan plan;
    plan.first = static_cast<std::uint32_t>(t_.members.size());
    for (const TypeSpec& t : cls->memberTypes) {
      std::uint8_t code = kAnnounced;
      if (t.binaryType == BinaryType::Primitive)
        code = PrimitiveSize(t.primitive) == 4 ? kFourBytes : kPrimitive;
      else if (t.binaryType == BinaryType::String)
        code = kString;
      plan.announces = plan.announces || code == kAnnounced;
      t_.members.push_back(code);
    }
    // BinaryFormatter's layout rule: the first layout written under a class name is remembered with the id of its
    // object; a later object of that name whose members have the same names and types refers to it, and one whose
    // members differ is written in full every time.
    auto [named, first] = t_.layoutsByName.try_emplace(cls->name, Writer::Tables::NamedLayout{cls, id});
    const ClassInfo& known = *named->second.cls;
    if (first) {
      plan.layoutId = id;
      inFull = true;
    } else if (known.memberNames == cls->memberNames && known.memberTypes == cls->memberTypes) {
      plan.layoutId = named->second.id;
      inFull = false;
    } else {
      plan.layoutId = 0;
      inFull = true;
    }
    t_.planList.push_back(plan);
    return t_.planList.back();
  }

  void WriteArray(std::uint32_t n, std::int32_t id) {
    const Node& node = graph_.nodes[n];
    const TypeSpec& t = *node.elementType;
    const auto length = static_cast<std::int32_t>(node.count);
    switch (t.binaryType) {
    case BinaryType::Primitive:
      Byte(RecordType::ArraySinglePrimitive);
      Int32(id);
      Int32(length);
      Put(static_cast<char>(t.primitive));
      for (const Value& v : graph_.Values(n)) Raw(v);
      return;
    case BinaryType::String:
      Byte(RecordType::ArraySingleString);
      Int32(id);
      Int32(length);
      break;
    case BinaryType::Object:
      Byte(RecordType::ArraySingleObject);
      Int32(id);
      Int32(length);
      break;
    default:
      Byte(RecordType::BinaryArray);
      Int32(id);
      Put(0);   // single-dimension, zero lower bound
      Int32(1); // rank
      Int32(length);
      Put(static_cast<char>(t.binaryType));
      TypeInfo(t);
      break;
    }
    std::int32_t nulls = 0;
    for (const Value& v : graph_.Values(n)) {
      if (v.IsNull()) {
        ++nulls;
        continue;
      }
      Nulls(nulls);
      nulls = 0;
      Item(v);
    }
    Nulls(nulls);
  }

  // A non-null value where the declared type is not a primitive.
  void Item(const Value& v) {
    if (v.kind == Value::Kind::Primitive) {
      Byte(RecordType::MemberPrimitiveTyped);
      Put(static_cast<char>(v.primitive));
      Raw(v);
      return;
    }
    const Node& node = graph_.nodes[v.node];
    if (node.kind == Node::Kind::String) {
      // Strings are written where first met and referred to afterwards.
      const Id id = ObjectId(v.node);
      if (id.isNew) {
        WriteNode(v.node, id.id);
      } else {
        Reference(id.id);
      }
      return;
    }
    if (node.valueType) {
      WriteClass(v.node, ValueTypeId());
      return;
    }
    const Id id = ObjectId(v.node);
    if (id.isNew) t_.queue.push_back(v.node);
    Reference(id.id);
  }

  void Nulls(std::int32_t count) {
    if (count == 0) return;
    if (count == 1) {
      Byte(RecordType::ObjectNull);
    } else if (count < 256) {
      Byte(RecordType::ObjectNullMultiple256);
      Put(static_cast<char>(count));
    } else {
      Byte(RecordType::ObjectNullMultiple);
      Int32(count);
    }
  }

  void Reference(std::int32_t id) {
    Byte(RecordType::MemberReference);
    Int32(id);
  }

  void TypeInfo(const TypeSpec& t) {
    switch (t.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray:
      Put(static_cast<char>(t.primitive));
      break;
    case BinaryType::SystemClass:
      String(t.className);
      break;
    case BinaryType::Class:
      String(t.className);
      Int32(Library(t.library));
      break;
    default:
      break;
    }
  }

  void Raw(const Value& v) {
    if (v.primitive == PrimitiveType::Int32 || v.primitive == PrimitiveType::Single) {
      Int32(static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits)));
      return;
    }
    const int size = PrimitiveSize(v.primitive);
    for (int i = 0; i < size; ++i) Put(static_cast<char>((v.bits >> (8 * i)) & 0xff));
  }
  void Byte(RecordType r) { Put(static_cast<char>(r)); }
  void Int32(std::int32_t v) {
    Room(4);
    const auto u = static_cast<std::uint32_t>(v);
    p_[0] = static_cast<char>(u & 0xff);
    p_[1] = static_cast<char>((u >> 8) & 0xff);
    p_[2] = static_cast<char>((u >> 16) & 0xff);
    p_[3] = static_cast<char>(u >> 24);
    p_ += 4;
  }
  // A length-prefixed string: the byte count in 7-bit groups, then the UTF-8 bytes.
  void String(const std::string& s) {
    Room(s.size() + 5);
    auto length = static_cast<std::uint32_t>(s.size());
    while (length >= 0x80) {
      *p_++ = static_cast<char>((length & 0x7f) | 0x80);
      length >>= 7;
    }
    *p_++ = static_cast<char>(length);
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  void Put(char c) {
    Room(1);
    *p_++ = c;
  }
  void Room(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - p_) < bytes) [[unlikely]]
      Grow(bytes);
  }
  [[gnu::noinline]] void Grow(std::size_t bytes) {
    const auto at = static_cast<std::size_t>(p_ - out_.data());
    out_.resize(std::max(out_.size() * 2, at + bytes));
    p_ = out_.data() + at;
    end_ = out_.data() + out_.size();
  }

  static constexpr std::uint32_t kNoNode = 0xffffffffu;

  const Graph& graph_;
  std::string& out_;
  std::size_t start_ = 0;
  char* p_ = nullptr;   // where the next byte goes
  char* end_ = nullptr; // the end of the room made
  Writer::Tables& t_;
  std::vector<std::int32_t>& ids_;
  std::int32_t next_ = 1;
  std::uint32_t previous_ = kNoNode;
  std::int32_t previousId_ = 0;
  const std::string* lastLibrary_ = nullptr;
  std::int32_t lastLibraryId_ = 0;
  const std::string empty_;
};

} // namespace

void Write(const Graph& graph, std::string& out) {
  Writer::Tables tables;
  StreamWriter(graph, out, tables).Run();
}

Writer::Writer() : tables_(std::make_unique<Tables>()) {}
Writer::~Writer() = default;

void Writer::Write(const Graph& graph, std::string& out) { StreamWriter(graph, out, *tables_).Run(); }

void Writer::Release() { *tables_ = Tables{}; }

std::size_t Writer::Capacity() const {
  return tables_->ids.capacity() * sizeof(std::int32_t) + tables_->queue.capacity() * sizeof(std::uint32_t);
}

} // namespace nrbf
