#include "nrbf/Writer.h"

#include <deque>
#include <string_view>
#include <unordered_map>

namespace nrbf {
namespace {

class StreamWriter {
public:
  StreamWriter(const Graph& graph, std::string& out) : graph_(graph), out_(out), ids_(graph.nodes.size(), 0) {}

  void Run() {
    out_.reserve(out_.size() + graph_.nodes.size() * 16 + graph_.values.size() * 5 + 1024);
    // The root takes the first id before anything else; the stream header names it.
    const std::int32_t rootId = ObjectId(graph_.root).id;
    Byte(RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(-1); // no header objects
    Int32(1);  // major version
    Int32(0);  // minor version
    queue_.push_back(graph_.root);
    while (!queue_.empty()) {
      const std::uint32_t n = queue_.front();
      queue_.pop_front();
      Library(LibraryOf(n));
      WriteNode(n, ids_[n]);
    }
    Byte(RecordType::MessageEnd);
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
    if (auto it = libraries_.find(name); it != libraries_.end()) {
      lastLibrary_ = &name;
      lastLibraryId_ = it->second;
      return it->second;
    }
    const std::int32_t id = next_++;
    previous_ = kNoNode; // the library's name string is now the object asked about just before
    libraries_.emplace(name, id);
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
    // Libraries of the member types are announced before the object that uses them.
    for (std::uint32_t i = 0; i < node.count; ++i) {
      const TypeSpec& t = cls.memberTypes[i];
      if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::String) continue;
      const Value& v = graph_.Member(n, i);
      Library(v.IsNode() ? LibraryOf(v.node) : t.library);
    }
    if (const std::int32_t layoutId = LayoutId(node.cls, id); layoutId != 0) {
      Byte(RecordType::ClassWithId);
      Int32(id);
      Int32(layoutId);
    } else {
      const bool system = cls.library.empty();
      Byte(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
      Int32(id);
      String(cls.name);
      Int32(static_cast<std::int32_t>(node.count));
      for (const std::string& name : cls.memberNames) String(name);
      for (const TypeSpec& t : cls.memberTypes) out_.push_back(static_cast<char>(t.binaryType));
      for (const TypeSpec& t : cls.memberTypes) TypeInfo(t);
      if (!system) Int32(Library(cls.library));
    }
    for (std::uint32_t i = 0; i < node.count; ++i) {
      const Value& v = graph_.Member(n, i);
      if (cls.memberTypes[i].binaryType == BinaryType::Primitive) {
        Raw(v);
      } else if (v.IsNull()) {
        Byte(RecordType::ObjectNull);
      } else {
        Item(v);
      }
    }
  }

  // BinaryFormatter's layout rule: the first layout written under a class name is remembered with the id of its
  // object; a later object of that name whose members have the same names and types refers to it, and one whose
  // members differ is written in full every time. Returns the id to refer to, or 0 to write the layout in full (when
  // it is the first of its name, it is remembered under id).
  std::int32_t LayoutId(const ClassInfo* cls, std::int32_t id) {
    auto [it, inserted] = layouts_.try_emplace(cls, 0);
    if (!inserted) return it->second;
    auto [named, first] = layoutsByName_.try_emplace(cls->name, NamedLayout{cls, id});
    if (first) {
      it->second = id;
      return 0;
    }
    const ClassInfo& known = *named->second.cls;
    if (known.memberNames == cls->memberNames && known.memberTypes == cls->memberTypes) it->second = named->second.id;
    return it->second;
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
      out_.push_back(static_cast<char>(t.primitive));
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
      out_.push_back(0); // single-dimension, zero lower bound
      Int32(1);          // rank
      Int32(length);
      out_.push_back(static_cast<char>(t.binaryType));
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
      out_.push_back(static_cast<char>(v.primitive));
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
    if (id.isNew) queue_.push_back(v.node);
    Reference(id.id);
  }

  void Nulls(std::int32_t count) {
    if (count == 0) return;
    if (count == 1) {
      Byte(RecordType::ObjectNull);
    } else if (count < 256) {
      Byte(RecordType::ObjectNullMultiple256);
      out_.push_back(static_cast<char>(count));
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
      out_.push_back(static_cast<char>(t.primitive));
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
    for (int i = 0; i < size; ++i) out_.push_back(static_cast<char>((v.bits >> (8 * i)) & 0xff));
  }
  void Byte(RecordType r) { out_.push_back(static_cast<char>(r)); }
  void Int32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    const char b[4] = {static_cast<char>(u & 0xff), static_cast<char>((u >> 8) & 0xff),
                       static_cast<char>((u >> 16) & 0xff), static_cast<char>(u >> 24)};
    out_.append(b, 4);
  }
  // A length-prefixed string: the byte count in 7-bit groups, then the UTF-8 bytes.
  void String(const std::string& s) {
    auto length = static_cast<std::uint32_t>(s.size());
    while (length >= 0x80) {
      out_.push_back(static_cast<char>((length & 0x7f) | 0x80));
      length >>= 7;
    }
    out_.push_back(static_cast<char>(length));
    out_.append(s);
  }

  static constexpr std::uint32_t kNoNode = 0xffffffffu;

  const Graph& graph_;
  std::string& out_;
  std::vector<std::int32_t> ids_;
  std::deque<std::uint32_t> queue_;
  std::unordered_map<std::string, std::int32_t> libraries_;
  struct NamedLayout {
    const ClassInfo* cls;
    std::int32_t id;
  };
  std::unordered_map<const ClassInfo*, std::int32_t> layouts_; // per layout: the id to refer to, 0 for in full
  std::unordered_map<std::string_view, NamedLayout> layoutsByName_;
  std::int32_t next_ = 1;
  std::uint32_t previous_ = kNoNode;
  std::int32_t previousId_ = 0;
  const std::string* lastLibrary_ = nullptr;
  std::int32_t lastLibraryId_ = 0;
  const std::string empty_;
};

} // namespace

void Write(const Graph& graph, std::string& out) { StreamWriter(graph, out).Run(); }

} // namespace nrbf
