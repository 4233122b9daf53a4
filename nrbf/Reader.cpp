/*
 * Parses a .NET binary serialization stream in one forward pass and builds the graph's nodes,
 * values and type descriptions. The parse loop takes top-level records, and reading an object's
 * members or elements can recurse into records nested inline. Object ids are registered as records
 * appear, while references are queued and turned into node links after the end record, since they
 * may point forward. The helpers return false after storing an offset and message, and callers
 * must stop at once. The lookup tables are cleared at the start of a parse, so they can be kept
 * between streams but serve one parse at a time.
 */
#include "nrbf/Reader.h"

#include <fmt/format.h>

#include <bit>
#include <cstring>
#include <unordered_map>

namespace nrbf {

std::string Error::ToString() const { return fmt::format("offset {}: {}", offset, message); }

namespace {

// Object ids to nodes. BinaryFormatter numbers objects densely from 1 (inline value types from -1 down), and every
// id costs the stream at least four bytes, so ids within a quarter of the stream's size go to two flat tables, grown
// as far as the ids seen need; only unusual ids reach the hash map.
class IdTable {
public:
  static constexpr std::uint32_t kNone = 0xffffffffu;

  // Empties the table for a stream. dense: the largest id magnitude kept in the flat tables; expected: about how many
  // objects the stream holds, the room the positive table starts with.
  void Reset(std::size_t dense, std::size_t expected) {
    // One more than the largest flat id, because slots are indexed by the magnitude itself and
    // slot 0 exists too. The bound changes here alone, so within a stream an id is looked up in
    // the same table it was inserted into.
    bound_ = dense + 1;
    // Assigning refills the slots but keeps the capacity. A stream of 2800 bytes gives dense 414
    // and expected 164, so bound_ is 415 and the table starts with 164 slots.
    positive_.assign(std::min(bound_, expected), kNone);
    negative_.clear();
    sparse_.clear();
  }
  std::size_t Capacity() const { return (positive_.capacity() + negative_.capacity()) * sizeof(std::uint32_t); }

  // The node of id, or kNone.
  std::uint32_t Find(std::int32_t id) const {
    const std::uint64_t magnitude = Magnitude(id);
    if (magnitude < bound_) {
      const std::vector<std::uint32_t>& table = id < 0 ? negative_ : positive_;
      return magnitude < table.size() ? table[static_cast<std::size_t>(magnitude)] : kNone;
    }
    auto it = sparse_.find(id);
    return it == sparse_.end() ? kNone : it->second;
  }
  // False when the id is taken.
  bool Insert(std::int32_t id, std::uint32_t node) {
    const std::uint64_t magnitude = Magnitude(id);
    if (magnitude < bound_) {
      std::vector<std::uint32_t>& table = id < 0 ? negative_ : positive_;
      const auto at = static_cast<std::size_t>(magnitude);
      // Growth at least doubles so that ids arriving in order do not resize the table one by one,
      // and it stops at bound_. With bound_ 415 and 164 slots, id 200 grows the table to max(201,
      // 392) = 392 slots; id 400 then grows it to 415 rather than 848.
      if (at >= table.size()) table.resize(std::min(bound_, std::max(at + 1, table.size() * 2 + 64)), kNone);
      // A taken slot keeps its first node, as the hash map's emplace does for sparse ids.
      if (table[at] != kNone) return false;
      table[at] = node;
      return true;
    }
    return sparse_.emplace(id, node).second;
  }

private:
  // Widened to 64 bits before negating, because the smallest 32-bit id, -2147483648, has no
  // positive counterpart in 32 bits.
  static std::uint64_t Magnitude(std::int32_t id) {
    return id < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(id)) : static_cast<std::uint64_t>(id);
  }
  // Ids whose magnitude is below this live in the flat tables, the others in sparse_. Both signs
  // share the bound.
  std::size_t bound_ = 1;
  std::vector<std::uint32_t> positive_, negative_;
  std::unordered_map<std::int32_t, std::uint32_t> sparse_;
};

struct PendingReference {
  std::uint32_t value; // index into graph_.values
  std::int32_t id;
  std::size_t offset;
};

// A named element type already read: kind, library id and class name together form the key, the
// name being read through spec. For a system class the library id stays 0.
struct CachedType {
  BinaryType binaryType;
  std::int32_t library;
  const TypeSpec* spec;
};

} // namespace

// What the reader looks up while it reads, kept by a Reader between streams.
struct Reader::Tables {
  IdTable objects;
  std::vector<PendingReference> references;
  std::unordered_map<std::int32_t, std::string> libraries;
  // The entries point into the types of the graph being filled, so they mean nothing once that
  // graph is cleared for another stream.
  std::vector<CachedType> typeCache;
};

namespace {

// The state of one parse, built for a single Run. It borrows the input, limits, graph, error and
// tables, which must outlive it.
class StreamReader {
public:
  StreamReader(std::string_view in, const Limits& limits, Graph& graph, Error& error, Reader::Tables& tables)
      : in_(in), limits_(limits), graph_(graph), error_(error), libraries_(tables.libraries), objects_(tables.objects),
        references_(tables.references), typeCache_(tables.typeCache) {
    // Both sizes follow from the input's length, so a small stream that names a huge id cannot
    // force a huge flat table; such an id goes to the hash map.
    objects_.Reset(in.size() / 8 + 64, in.size() / 28 + 64);
    references_.clear();
    libraries_.clear();
    // Must be emptied together with graph_.types below, since its specs point there.
    typeCache_.clear();
    // The layouts of the last stream are overwritten in place (their names keep their room) and the ones left over
    // removed at the end.
    graph_.types.clear();
    graph_.nodes.clear();
    graph_.values.clear();
    graph_.strings.clear();
    graph_.root = 0;
    // Reservations in proportion to the input, a little above what BinaryFormatter's streams hold (about 30 bytes per
    // object and 7 per value); denser hostile input just grows the vectors.
    graph_.nodes.reserve(in.size() / 28 + 16);
    graph_.values.reserve(in.size() / 6 + 64);
    references_.reserve(in.size() / 64 + 16);
  }

  bool Run() {
    const bool ok = Parse();
    // Cuts off layouts left from an earlier, larger stream. This runs after a failed parse as
    // well, so the count matches what this stream used.
    graph_.classes.resize(classesUsed_);
    return ok;
  }

private:
  bool Parse() {
    std::uint8_t type = 0;
    std::int32_t rootId = 0, headerId = 0, major = 0, minor = 0;
    if (!U8(type)) return false;
    if (type != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      return Fail(0, "not a serialization stream (no stream header)");
    if (!I32(rootId) || !I32(headerId) || !I32(major) || !I32(minor)) return false;
    // The header is 17 bytes, a type byte and four integers. With pos_ at 17, going back 8 gives
    // 9, where the major version starts.
    if (major != 1 || minor != 0) return Fail(pos_ - 8, fmt::format("unsupported stream version {}.{}", major, minor));
    // Only library and object records may stand at the top level; nulls, references and typed
    // primitives need a slot to go into and are refused here.
    for (;;) {
      const std::size_t at = pos_;
      if (!U8(type)) return false;
      const auto record = static_cast<RecordType>(type);
      if (record == RecordType::MessageEnd) break;
      if (record == RecordType::BinaryLibrary) {
        if (!ReadLibrary()) return false;
        continue;
      }
      if (!IsObjectRecord(record)) return Fail(at, fmt::format("unexpected record type {} at top level", type));
      std::uint32_t node = 0;
      if (!ReadObject(record, at, 0, node)) return false;
    }
    if (pos_ != in_.size()) return Fail(pos_, "bytes after the end of the stream");
    // Resolved after the last record because a reference may name an object that comes later in
    // the stream. Until then the slot does not hold its target.
    for (const PendingReference& r : references_) {
      const std::uint32_t node = objects_.Find(r.id);
      if (node == IdTable::kNone)
        return Fail(r.offset, fmt::format("reference to object {} which never appears", r.id));
      graph_.values[r.value] = Value::Ref(node);
    }
    const std::uint32_t root = objects_.Find(rootId);
    // Offset 1 is where the root id sits, right after the header's type byte.
    if (root == IdTable::kNone) return Fail(1, fmt::format("root object {} never appears", rootId));
    graph_.root = root;
    return true;
  }

  // The records that start with an object id and yield a node. Parse and Item both test this
  // before calling ReadObject, which reads that id first.
  static bool IsObjectRecord(RecordType r) {
    switch (r) {
    case RecordType::ClassWithId:
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes:
    case RecordType::BinaryObjectString:
    case RecordType::BinaryArray:
    case RecordType::ArraySinglePrimitive:
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString:
      return true;
    default:
      return false;
    }
  }

  bool ReadLibrary() {
    const std::size_t at = pos_;
    std::int32_t id = 0;
    std::string name;
    if (!I32(id) || !String(name)) return false;
    // A repeated id is an error rather than a replacement, so a library id means one name
    // throughout the stream. The type cache relies on this when it compares ids instead of names.
    if (!libraries_.emplace(id, std::move(name)).second) return Fail(at, fmt::format("library {} defined twice", id));
    return true;
  }

  // Reads one object record (its type byte already read at offset `at`) and registers its id.
  bool ReadObject(RecordType record, std::size_t at, std::uint32_t depth, std::uint32_t& node) {
    if (depth > limits_.maxDepth) return Fail(at, "records nested too deeply");
    std::int32_t id = 0;
    if (!I32(id)) return false;
    switch (record) {
    case RecordType::ClassWithId: {
      std::int32_t layoutId = 0;
      if (!I32(layoutId)) return false;
      // The layout is that of the object that first used it.
      const std::uint32_t owner = objects_.Find(layoutId);
      // The kind is checked as well because a string or array may hold this id, and those have no
      // class layout to share.
      if (owner == IdTable::kNone || graph_.nodes[owner].kind != Node::Kind::Class)
        return Fail(at, fmt::format("class layout of object {} used before it appears", layoutId));
      if (!NewClass(graph_.nodes[owner].cls, id, at, node)) return false;
      return ReadMembers(node, depth);
    }
    case RecordType::SystemClassWithMembersAndTypes:
    case RecordType::ClassWithMembersAndTypes: {
      // Takes over a layout left from the previous stream if there is one, and appends otherwise.
      // Nodes keep the address of this element, so graph_.classes has to leave its elements in
      // place when it grows.
      ClassInfo& cls =
          classesUsed_ < graph_.classes.size() ? graph_.classes[classesUsed_] : graph_.classes.emplace_back();
      ++classesUsed_;
      // A system class record carries no library, and ReadLayout would not touch the field, so a
      // name from the previous stream has to be removed here.
      cls.library.clear();
      if (!ReadLayout(cls, record == RecordType::ClassWithMembersAndTypes)) return false;
      if (!NewClass(&cls, id, at, node)) return false;
      return ReadMembers(node, depth);
    }
    case RecordType::BinaryObjectString: {
      std::string text;
      if (!String(text)) return false;
      node = graph_.AddString(std::move(text));
      graph_.nodes[node].offset = static_cast<std::uint32_t>(at);
      return Bind(id, at, node);
    }
    case RecordType::BinaryArray: {
      std::uint8_t shape = 0;
      std::int32_t rank = 0, length = 0;
      if (!U8(shape) || !I32(rank)) return false;
      // Single-dimension arrays (plain or jagged) with a zero lower bound: what BinaryFormatter writes for them.
      if ((shape != 0 && shape != 1) || rank != 1) return Fail(at, "unsupported array shape");
      if (!I32(length)) return false;
      const TypeSpec* t = nullptr;
      if (!ReadElementType(t)) return false;
      return NewArray(t, id, length, at, depth, node);
    }
    case RecordType::ArraySinglePrimitive: {
      std::int32_t length = 0;
      std::uint8_t p = 0;
      if (!I32(length) || !U8(p)) return false;
      // Checked before the cast value is used as an index into simpleTypes_ or to compute the
      // array's size in bytes.
      if (!IsFixedSizePrimitive(static_cast<PrimitiveType>(p)))
        return Fail(pos_ - 1, fmt::format("unsupported primitive type {}", p));
      return NewArray(SimpleType(BinaryType::Primitive, static_cast<PrimitiveType>(p)), id, length, at, depth, node);
    }
    case RecordType::ArraySingleObject:
    case RecordType::ArraySingleString: {
      std::int32_t length = 0;
      if (!I32(length)) return false;
      const BinaryType t = record == RecordType::ArraySingleObject ? BinaryType::Object : BinaryType::String;
      return NewArray(SimpleType(t, PrimitiveType::None), id, length, at, depth, node);
    }
    default:
      return Fail(at, fmt::format("unexpected record type {}", static_cast<int>(record)));
    }
  }

  // The stream stores a layout in columns: all names, then all kind bytes, then the extra type
  // details, then the library id. The loops below must stay separate and in this order.
  bool ReadLayout(ClassInfo& cls, bool withLibrary) {
    std::int32_t count = 0;
    if (!String(cls.name)) return false;
    const std::size_t countAt = pos_;
    if (!I32(count)) return false;
    // Each name takes at least its one length byte, so a count above the bytes left cannot be
    // genuine. Refusing it here comes before the two resizes, which would otherwise allocate for
    // it.
    if (count < 0 || static_cast<std::uint32_t>(count) > limits_.maxMembers || static_cast<std::size_t>(count) > Left())
      return Fail(countAt, fmt::format("member count {} out of bounds", count));
    cls.memberNames.resize(static_cast<std::size_t>(count));
    cls.memberTypes.resize(static_cast<std::size_t>(count));
    for (std::string& name : cls.memberNames)
      if (!String(name)) return false;
    for (TypeSpec& t : cls.memberTypes) {
      t.primitive = PrimitiveType::None; // a layout of the last stream may be written over
      t.className.clear();
      t.library.clear();
      if (!ReadBinaryType(t.binaryType)) return false;
    }
    // Kinds without extra details consume nothing here, so for Int32, String, Int32 this pass
    // reads two bytes.
    for (TypeSpec& t : cls.memberTypes)
      if (!ReadTypeInfo(t)) return false;
    if (withLibrary) {
      const std::size_t at = pos_;
      std::int32_t library = 0;
      if (!I32(library)) return false;
      if (!LibraryName(library, at, cls.library)) return false;
      // An empty library is how a system class is told apart in ClassInfo, so a library class must
      // not end up with one.
      if (cls.library.empty()) return Fail(at, "class with an empty library name");
    }
    return true;
  }

  bool ReadBinaryType(BinaryType& t) {
    std::uint8_t b = 0;
    if (!U8(b)) return false;
    // Besides rejecting unknown kinds, this keeps the value within the first dimension of
    // simpleTypes_.
    if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray))
      return Fail(pos_ - 1, fmt::format("unknown member type kind {}", b));
    t = static_cast<BinaryType>(b);
    return true;
  }

  bool ReadTypeInfo(TypeSpec& t) {
    switch (t.binaryType) {
    case BinaryType::Primitive:
    case BinaryType::PrimitiveArray: {
      std::uint8_t p = 0;
      if (!U8(p)) return false;
      t.primitive = static_cast<PrimitiveType>(p);
      if (!IsFixedSizePrimitive(t.primitive)) return Fail(pos_ - 1, fmt::format("unsupported primitive type {}", p));
      return true;
    }
    case BinaryType::SystemClass:
      return String(t.className);
    case BinaryType::Class: {
      if (!String(t.className)) return false;
      const std::size_t at = pos_;
      std::int32_t library = 0;
      return I32(library) && LibraryName(library, at, t.library);
    }
    default:
      return true;
    }
  }

  // An array's element type. Arrays of one type share one TypeSpec, so a stream of many lists reads its type names
  // without copying them each time.
  bool ReadElementType(const TypeSpec*& out) {
    BinaryType binaryType = BinaryType::Object;
    if (!ReadBinaryType(binaryType)) return false;
    if (binaryType != BinaryType::Class && binaryType != BinaryType::SystemClass) {
      TypeSpec t;
      t.binaryType = binaryType;
      if (!ReadTypeInfo(t)) return false;
      out = SimpleType(t.binaryType, t.primitive);
      return true;
    }
    // Points into the input, so comparing with the cached names copies nothing. The text is copied
    // only when a new TypeSpec is made.
    std::string_view name;
    std::int32_t library = 0;
    if (!View(name)) return false;
    const std::size_t libraryAt = pos_;
    if (binaryType == BinaryType::Class && !I32(library)) return false;
    // A hit skips the library lookup: an entry is added only after its library was found, and
    // libraries are not removed during a parse.
    for (const CachedType& c : typeCache_) {
      if (c.binaryType == binaryType && c.library == library && c.spec->className == name) {
        out = c.spec;
        return true;
      }
    }
    TypeSpec& t = graph_.types.emplace_back();
    t.binaryType = binaryType;
    t.className = name;
    if (binaryType == BinaryType::Class && !LibraryName(library, libraryAt, t.library)) return false;
    // The cap keeps the linear search short. Named types met after the cache is full still work
    // but get a fresh TypeSpec each time. The stored address requires graph_.types to keep its
    // elements in place as it grows.
    if (typeCache_.size() < 64) typeCache_.push_back({binaryType, library, &t});
    out = &t;
    return true;
  }

  // The one shared TypeSpec of a type without names (primitive ones of a fixed size).
  const TypeSpec* SimpleType(BinaryType binaryType, PrimitiveType primitive) {
    // The callers pass a checked kind and either None or a fixed-size primitive, which keeps both
    // indexes inside the table. An entry is made on first use.
    const TypeSpec*& cached = simpleTypes_[static_cast<std::size_t>(binaryType)][static_cast<std::size_t>(primitive)];
    if (!cached) cached = &graph_.types.emplace_back(TypeSpec{binaryType, primitive, {}, {}});
    return cached;
  }

  bool LibraryName(std::int32_t id, std::size_t at, std::string& out) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) return Fail(at, fmt::format("library {} used before it appears", id));
    out = it->second;
    return true;
  }

  // Called once per node, after the node was added to the graph. A failure leaves that node
  // behind, which does no harm because the whole parse ends.
  bool Bind(std::int32_t id, std::size_t at, std::uint32_t node) {
    if (id == 0) return Fail(at, "object id 0");
    if (!objects_.Insert(id, node)) return Fail(at, fmt::format("object {} defined twice", id));
    return true;
  }

  // Charged before the nodes and their slots are added, so the limit is enforced ahead of the
  // allocation. With a limit of 4194304 and 4194300 used, 4 more values pass and 5 fail. The sum
  // is 64-bit, so it cannot wrap.
  bool Budget(std::uint64_t count, std::size_t at) {
    if (valuesUsed_ + count > limits_.maxValues) return Fail(at, "too many values in the stream");
    valuesUsed_ += count;
    return true;
  }

  bool NewClass(const ClassInfo* cls, std::int32_t id, std::size_t at, std::uint32_t& node) {
    if (!Budget(cls->memberNames.size(), at)) return false;
    // AddClass also sets aside the run of value slots that ReadMembers fills, starting at the
    // node's first.
    node = graph_.AddClass(cls);
    graph_.nodes[node].offset = static_cast<std::uint32_t>(at);
    return Bind(id, at, node);
  }

  bool ReadMembers(std::uint32_t node, std::uint32_t depth) {
    // The layout is complete and stays where it is while members nested in this one add nodes and values.
    const std::vector<TypeSpec>& types = graph_.nodes[node].cls->memberTypes;
    // Copied out rather than reached through a Node reference, because a nested record may add
    // nodes and move the vector.
    const std::uint32_t first = graph_.nodes[node].first;
    const auto count = static_cast<std::uint32_t>(types.size());
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t slot = first + i;
      const TypeSpec& t = types[i];
      if (t.binaryType == BinaryType::Primitive) {
        if (!Raw(t.primitive, slot)) return false;
        continue;
      }
      std::uint32_t nulls = 0;
      const std::size_t at = pos_;
      if (!Item(slot, depth, nulls)) return false;
      // One member has one slot, so a run record is refused here even when its count is 1; a
      // single null member has to be an ObjectNull record.
      if (nulls != 0) return Fail(at, "a run of nulls where one member value belongs");
    }
    return true;
  }

  bool NewArray(const TypeSpec* t, std::int32_t id, std::int32_t length, std::size_t at, std::uint32_t depth,
                std::uint32_t& node) {
    if (length < 0 || static_cast<std::uint32_t>(length) > limits_.maxArrayLength)
      return Fail(at, fmt::format("array length {} out of bounds", length));
    const auto n = static_cast<std::uint32_t>(length);
    // Primitive elements are stored back to back, so the needed bytes are known before anything is
    // allocated: 1000000 Int32 elements need 4000000 bytes. The product is taken in 64 bits to
    // avoid wrapping. Other arrays get no such test, since five bytes can stand for a long run of
    // nulls; the length limit and the budget bound those.
    if (t->binaryType == BinaryType::Primitive && static_cast<std::uint64_t>(n) * PrimitiveSize(t->primitive) > Left())
      return Fail(pos_, "array longer than the stream");
    if (!Budget(n, at)) return false;
    node = graph_.AddArray(t, n);
    graph_.nodes[node].offset = static_cast<std::uint32_t>(at);
    if (!Bind(id, at, node)) return false;
    const std::uint32_t first = graph_.nodes[node].first;
    if (t->binaryType == BinaryType::Primitive) {
      for (std::uint32_t i = 0; i < n; ++i)
        if (!Raw(t->primitive, first + i)) return false;
      return true;
    }
    // The index advances by what the record covered: one slot when nulls is 0, which includes a
    // single ObjectNull, or the whole run otherwise. With n = 6 and i = 2, a run of 4 ends the
    // array exactly and a run of 5 fails.
    for (std::uint32_t i = 0; i < n;) {
      const std::uint32_t slot = first + i;
      const std::size_t itemAt = pos_;
      std::uint32_t nulls = 0;
      if (!Item(slot, depth, nulls)) return false;
      if (nulls == 0) {
        ++i;
      } else if (nulls > n - i) {
        return Fail(itemAt, "run of nulls past the end of the array");
      } else {
        i += nulls; // the slots are null already
      }
    }
    return true;
  }

  // One value where the declared type is not a primitive: a null (or a run of them, counted in nulls), a reference,
  // a typed primitive or an object record nested inline.
  bool Item(std::uint32_t slot, std::uint32_t depth, std::uint32_t& nulls) {
    // A library may be announced right before the value that needs it, so library records are
    // consumed here until one that settles the slot arrives.
    for (;;) {
      const std::size_t at = pos_;
      std::uint8_t type = 0;
      if (!U8(type)) return false;
      const auto record = static_cast<RecordType>(type);
      switch (record) {
      case RecordType::BinaryLibrary:
        if (!ReadLibrary()) return false;
        continue;
      case RecordType::ObjectNull:
        nulls = 0;
        graph_.values[slot] = Value::Null();
        return true;
      case RecordType::ObjectNullMultiple256: {
        std::uint8_t count = 0;
        if (!U8(count)) return false;
        if (count == 0) return Fail(at, "empty run of nulls");
        // A run leaves the slots untouched and reports its length; the caller decides whether it
        // fits.
        nulls = count;
        return true;
      }
      case RecordType::ObjectNullMultiple: {
        std::int32_t count = 0;
        if (!I32(count)) return false;
        // The count is signed in the stream, so a negative one is refused before the cast would
        // turn it into a huge run. Zero is refused because the caller would take it for one stored
        // value.
        if (count <= 0) return Fail(at, "empty run of nulls");
        nulls = static_cast<std::uint32_t>(count);
        return true;
      }
      case RecordType::MemberReference: {
        std::int32_t id = 0;
        if (!I32(id)) return false;
        // The slot is filled at the end of the parse, even if the object has already been read.
        references_.push_back({slot, id, at});
        nulls = 0;
        return true;
      }
      case RecordType::MemberPrimitiveTyped: {
        std::uint8_t p = 0;
        if (!U8(p)) return false;
        if (!IsFixedSizePrimitive(static_cast<PrimitiveType>(p)))
          return Fail(pos_ - 1, fmt::format("unsupported primitive type {}", p));
        nulls = 0;
        return Raw(static_cast<PrimitiveType>(p), slot);
      }
      default:
        if (!IsObjectRecord(record)) return Fail(at, fmt::format("unexpected record type {}", type));
        std::uint32_t node = 0;
        if (!ReadObject(record, at, depth + 1, node)) return false;
        // Objects written in place are .NET value types.
        if (graph_.nodes[node].kind == Node::Kind::Class) graph_.nodes[node].valueType = true;
        // Stored by index after the nested read has finished, since that read may have grown
        // graph_.values and moved it.
        graph_.values[slot] = Value::Ref(node);
        nulls = 0;
        return true;
      }
    }
  }

  bool Raw(PrimitiveType p, std::uint32_t slot) {
    // The shortcut gives the same bits as the general path below, with one four-byte copy instead
    // of a loop. memcpy is used because pos_ need not be aligned.
    if (p == PrimitiveType::Int32 || p == PrimitiveType::Single) { // nearly every value of a save file
      if (Left() < 4) return Fail(pos_, "unexpected end of the stream");
      std::uint32_t u = 0;
      std::memcpy(&u, in_.data() + pos_, 4);
      pos_ += 4;
      graph_.values[slot] = Value::OfPrimitive(p, Little(u));
      return true;
    }
    const int size = PrimitiveSize(p);
    if (Left() < static_cast<std::size_t>(size)) return Fail(pos_, "unexpected end of the stream");
    // Built from the lowest byte up, whatever the host's byte order: bytes 34 12 give 0x1234. Bits
    // above the value's size stay zero, so a two-byte -1 is kept as 0xFFFF and not sign-extended.
    std::uint64_t bits = 0;
    for (int i = 0; i < size; ++i)
      bits |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in_[pos_ + i])) << (8 * i);
    pos_ += static_cast<std::size_t>(size);
    graph_.values[slot] = Value::OfPrimitive(p, bits);
    return true;
  }

  bool U8(std::uint8_t& v) {
    if (Left() < 1) return Fail(pos_, "unexpected end of the stream");
    v = static_cast<std::uint8_t>(in_[pos_++]);
    return true;
  }
  bool I32(std::int32_t& v) {
    if (Left() < 4) return Fail(pos_, "unexpected end of the stream");
    std::uint32_t u = 0;
    std::memcpy(&u, in_.data() + pos_, 4);
    pos_ += 4;
    v = static_cast<std::int32_t>(Little(u));
    return true;
  }
  // The stream is little-endian, so the copied bytes need swapping only on a big-endian host.
  static std::uint32_t Little(std::uint32_t u) {
    if constexpr (std::endian::native == std::endian::big) u = __builtin_bswap32(u);
    return u;
  }
  bool String(std::string& out) {
    std::string_view view;
    if (!View(view)) return false;
    out.assign(view);
    return true;
  }
  // A length-prefixed string, left in the input.
  bool View(std::string_view& out) {
    const std::size_t at = pos_;
    std::uint32_t length = 0;
    // Seven bits per byte, lowest group first, with the high bit meaning that another byte
    // follows. Bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
    for (int shift = 0;; shift += 7) {
      std::uint8_t b = 0;
      if (!U8(b)) return false;
      // The fifth byte may add only three bits, which keeps the length below 2^31. It also rules
      // out a set high bit, so the loop ends after five bytes at the latest.
      if (shift == 28 && b > 0x07) return Fail(at, "bad string length");
      length |= static_cast<std::uint32_t>(b & 0x7f) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (length > limits_.maxStringBytes) return Fail(at, fmt::format("string of {} bytes is too long", length));
    // Compared with the bytes left rather than by adding to pos_, so the test cannot overflow.
    if (length > Left()) return Fail(pos_, "unexpected end of the stream");
    out = in_.substr(pos_, length);
    pos_ += length;
    return true;
  }

  // Readers check this before moving pos_, so pos_ does not pass the end of the input and the
  // subtraction cannot wrap.
  std::size_t Left() const { return in_.size() - pos_; }

  // Returns false so that a check can report and leave in one statement. A later call would
  // overwrite the error, which is why callers return straight away.
  bool Fail(std::size_t at, std::string message) {
    error_.offset = at;
    error_.message = std::move(message);
    return false;
  }

  std::string_view in_;
  const Limits& limits_;
  std::size_t pos_ = 0;
  Graph& graph_;
  Error& error_;
  std::unordered_map<std::int32_t, std::string>& libraries_;
  IdTable& objects_;
  std::vector<PendingReference>& references_;
  std::vector<CachedType>& typeCache_;
  // Layouts filled by this stream; elements of graph_.classes from this index on are leftovers
  // open to reuse.
  std::size_t classesUsed_ = 0;
  // Belongs to the parse and not to the kept tables, so it starts out null for each stream and
  // holds no pointer into types already cleared.
  const TypeSpec* simpleTypes_[static_cast<std::size_t>(BinaryType::PrimitiveArray) + 1]
                              [static_cast<std::size_t>(PrimitiveType::String) + 1] = {};
  std::uint64_t valuesUsed_ = 0;
};

} // namespace

bool Read(std::string_view bytes, const Limits& limits, Graph& graph, Error& error) {
  // Tables made for this one call, so nothing is kept afterwards except the room in graph.
  Reader::Tables tables;
  return StreamReader(bytes, limits, graph, error, tables).Run();
}

Reader::Reader() : tables_(std::make_unique<Tables>()) {}
Reader::~Reader() = default;

bool Reader::Read(std::string_view bytes, const Limits& limits, Graph& graph, Error& error) {
  return StreamReader(bytes, limits, graph, error, *tables_).Run();
}

// Assigning fresh tables frees their storage, where clearing would keep it. The reader stays
// usable, as the next parse sets the tables up again.
void Reader::Release() { *tables_ = Tables{}; }

std::size_t Reader::Capacity() const {
  // Counts reserved room rather than entries in use, since that is what stays allocated between
  // streams.
  return tables_->objects.Capacity() + tables_->references.capacity() * sizeof(PendingReference);
}

ReadResult Read(std::string_view bytes, const Limits& limits) {
  ReadResult result;
  Graph graph;
  // The graph is handed over only on success. After a failure the optional stays empty and the
  // partly filled graph is dropped with this call.
  if (Read(bytes, limits, graph, result.error)) result.graph = std::move(graph);
  return result;
}

} // namespace nrbf
