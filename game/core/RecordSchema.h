#pragma once
// The fields of every saved record, listed once. Each record has its class name as the .NET game names it, its own
// fields in declaration order (the name a field is saved and printed under, and the member that holds it) and the
// record it extends, whose fields it has too. The save format (SaveFormat) and the JSON form (SolarDataJson) are
// both driven from these lists: a field listed here is saved, read, printed and parsed, with nothing else to change.
// The six kinds of main body are one table as well: the record class of each PlanetType, its class name and its
// factory.
#include "game/core/SolarData.h"

#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace game {

// One field of record R: its name in save files and JSON, and the member that holds it. What the member's C++ type
// is says how the field is kept: std::int32_t and float are numbers; an enum is its integer; a record held by value
// (Axis, PlanetColor) is kept inside its owner; a shared_ptr is a reference to a record that must be there; an
// optional list is a generic list or null. A field made with ArrayField instead keeps a std::vector as a fixed array
// (a .NET T[]) whose items are records or lists that must be there.
template <typename R, typename M, bool Array = false> struct Field {
  using Record = R;
  using Member = M;
  static constexpr bool array = Array;
  constexpr Field(const char* n, M R::*m) : name(n), member(m) {}
  const char* name;
  M R::*member;
};
template <typename R, typename M> Field(const char*, M R::*) -> Field<R, M>;
template <typename R, typename M> constexpr Field<R, M, true> ArrayField(const char* name, M R::*member) {
  return {name, member};
}

// Schema<R> for each saved record: name (the .NET class's full name; "GameDefine+" for the classes the game nests in
// GameDefine), fields (a tuple of Field, in declaration order) and Base when R extends a record.
template <typename R> struct Schema;

template <> struct Schema<SolarData> {
  static constexpr const char* name = "SolarData";
  static constexpr auto fields =
      std::tuple{ArrayField("orbits", &SolarData::orbits), ArrayField("orbitPlanets", &SolarData::orbitPlanets),
                 Field("asteroids", &SolarData::asteroids)};
};

template <> struct Schema<PlanetType> { static constexpr const char* name = "GameDefine+PlanetType"; };

template <> struct Schema<GameDefine::PlanetColor> {
  using T = GameDefine::PlanetColor;
  static constexpr const char* name = "GameDefine+PlanetColor";
  static constexpr auto fields = std::tuple{Field("r", &T::r), Field("g", &T::g), Field("b", &T::b), Field("a", &T::a)};
};

template <> struct Schema<GameDefine::Axis> {
  using T = GameDefine::Axis;
  static constexpr const char* name = "GameDefine+Axis";
  static constexpr auto fields = std::tuple{Field("x", &T::x), Field("y", &T::y), Field("z", &T::z)};
};

template <> struct Schema<GameDefine::OrbitDetail> {
  using T = GameDefine::OrbitDetail;
  static constexpr const char* name = "GameDefine+OrbitDetail";
  static constexpr auto fields = std::tuple{Field("numberOfSlot", &T::numberOfSlot), Field("direction", &T::direction),
                                            Field("radius", &T::radius), Field("axis", &T::axis)};
};

template <> struct Schema<GameDefine::GameParameter> {
  using T = GameDefine::GameParameter;
  static constexpr const char* name = "GameDefine+GameParameter";
  static constexpr auto fields =
      std::tuple{Field("mass", &T::mass), Field("HP", &T::HP), Field("AbsorbIndex", &T::AbsorbIndex),
                 Field("FormingType", &T::FormingType), Field("lifeLevel", &T::lifeLevel)};
};

template <> struct Schema<GameDefine::RingDetail> {
  using T = GameDefine::RingDetail;
  static constexpr const char* name = "GameDefine+RingDetail";
  static constexpr auto fields =
      std::tuple{Field("axis", &T::axis), Field("mainColor", &T::mainColor), Field("groundColor", &T::groundColor),
                 Field("mainColorScale", &T::mainColorScale), Field("brightness", &T::brightness)};
};

template <> struct Schema<GameDefine::SubPlanetDetail> {
  using T = GameDefine::SubPlanetDetail;
  static constexpr const char* name = "GameDefine+SubPlanetDetail";
  static constexpr auto fields = std::tuple{Field("type", &T::type),
                                            Field("mass", &T::mass),
                                            Field("size", &T::size),
                                            Field("axis", &T::axis),
                                            Field("selfRotateSpeed", &T::selfRotateSpeed),
                                            Field("mainColor", &T::mainColor),
                                            Field("revolutionSpeed", &T::revolutionSpeed),
                                            Field("orbitAxis", &T::orbitAxis)};
};

template <> struct Schema<GameDefine::AsteroidData> {
  using T = GameDefine::AsteroidData;
  static constexpr const char* name = "GameDefine+AsteroidData";
  static constexpr auto fields =
      std::tuple{Field("axis", &T::axis),     Field("index", &T::index),           Field("planeType", &T::planeType),
                 Field("radius", &T::radius), Field("speed", &T::speed),           Field("amount", &T::amount),
                 Field("mass", &T::mass),     Field("targetMass", &T::targetMass), Field("growing", &T::growing)};
};

// The fields every body has; never saved by itself.
template <> struct Schema<GameDefine::PlanetDetail> {
  using T = GameDefine::PlanetDetail;
  static constexpr auto fields = std::tuple{Field("type", &T::type),
                                            Field("size", &T::size),
                                            Field("axis", &T::axis),
                                            Field("selfRotateSpeed", &T::selfRotateSpeed),
                                            Field("shapeFixed", &T::shapeFixed),
                                            Field("parameter", &T::parameter)};
};

// What a list of bodies holds; a record of this class alone (none of the six kinds) is not saved.
template <> struct Schema<GameDefine::MainPlanetDetail> {
  using T = GameDefine::MainPlanetDetail;
  using Base = GameDefine::PlanetDetail;
  static constexpr const char* name = "GameDefine+MainPlanetDetail";
  static constexpr auto fields =
      std::tuple{Field("rings", &T::rings), Field("subPlanets", &T::subPlanets), Field("asteroids", &T::asteroids)};
};

template <> struct Schema<GameDefine::SunDetail> {
  using T = GameDefine::SunDetail;
  using Base = GameDefine::MainPlanetDetail;
  static constexpr const char* name = "GameDefine+SunDetail";
  static constexpr auto fields = std::tuple{Field("color", &T::color)};
};

template <> struct Schema<GameDefine::GasPlanetDetail> {
  using T = GameDefine::GasPlanetDetail;
  using Base = GameDefine::MainPlanetDetail;
  static constexpr const char* name = "GameDefine+GasPlanetDetail";
  static constexpr auto fields =
      std::tuple{Field("textureNumber", &T::textureNumber), Field("mainColor", &T::mainColor),
                 Field("groundColor", &T::groundColor),     Field("mainColorScale", &T::mainColorScale),
                 Field("brightness", &T::brightness),       Field("emissionColor", &T::emissionColor),
                 Field("emissionLevel", &T::emissionLevel)};
};

template <> struct Schema<GameDefine::RockPlanetDetail> {
  using T = GameDefine::RockPlanetDetail;
  using Base = GameDefine::MainPlanetDetail;
  static constexpr const char* name = "GameDefine+RockPlanetDetail";
  static constexpr auto fields = std::tuple{Field("aplhaMaskNumber", &T::aplhaMaskNumber),
                                            Field("mainBodysize", &T::mainBodysize),
                                            Field("mainColor", &T::mainColor),
                                            Field("groundColor", &T::groundColor),
                                            Field("mainColorShift", &T::mainColorShift),
                                            Field("textureNumber", &T::textureNumber),
                                            Field("emissionColor", &T::emissionColor),
                                            Field("emissionDeepColor", &T::emissionDeepColor),
                                            Field("emissionLevel", &T::emissionLevel)};
};

template <> struct Schema<GameDefine::FormingPlanetDetail> {
  using T = GameDefine::FormingPlanetDetail;
  using Base = GameDefine::MainPlanetDetail;
  static constexpr const char* name = "GameDefine+FormingPlanetDetail";
  static constexpr auto fields =
      std::tuple{Field("formingMass", &T::formingMass), Field("targetPlanet", &T::targetPlanet)};
};

template <> struct Schema<GameDefine::NeutronDetail> {
  using T = GameDefine::NeutronDetail;
  using Base = GameDefine::MainPlanetDetail;
  static constexpr const char* name = "GameDefine+NeutronDetail";
  static constexpr auto fields = std::tuple{Field("beamPower", &T::beamPower), Field("beamRate", &T::beamRate),
                                            Field("beamLength", &T::beamLength), Field("beamColor", &T::beamColor)};
};

template <> struct Schema<GameDefine::BlackHoleDetail> {
  using T = GameDefine::BlackHoleDetail;
  using Base = GameDefine::MainPlanetDetail;
  static constexpr const char* name = "GameDefine+BlackHoleDetail";
  static constexpr auto fields = std::tuple{Field("imageSize", &T::imageSize)};
};

// ---------------------------------------------------------------------------------------------------------------
// Walking the fields.

// The class name without its container ("GameDefine+SunDetail" gives "SunDetail"), as the JSON form names records.
constexpr std::string_view ShortName(std::string_view fullName) { return fullName.substr(fullName.rfind('+') + 1); }
template <typename R> constexpr std::string_view kShortName = ShortName(Schema<R>::name);

// A record with a field list. Held by value in another record (Axis, PlanetColor), it is kept inside its owner.
template <typename T>
concept HasFields = requires {
  Schema<T>::fields;
};

// f(field) for every field of R, those of its base first, then its own, each list in declaration order; stops at
// the first f that returns false and says whether none did. The JSON form is printed in this order.
template <typename R, typename F> constexpr bool EveryField(F&& f) {
  if constexpr (requires { typename Schema<R>::Base; })
    if (!EveryField<typename Schema<R>::Base>(f)) return false;
  return std::apply([&](const auto&... field) { return (f(field) && ...); }, Schema<R>::fields);
}
// The same with R's own fields first, then its base's: the order .NET's formatter lays out a class's members.
template <typename R, typename F> constexpr bool EveryFieldOwnFirst(F&& f) {
  if (!std::apply([&](const auto&... field) { return (f(field) && ...); }, Schema<R>::fields)) return false;
  if constexpr (requires { typename Schema<R>::Base; }) return EveryFieldOwnFirst<typename Schema<R>::Base>(f);
  return true;
}
template <typename R, typename F> constexpr void ForEachField(F&& f) {
  EveryField<R>([&](const auto& field) {
    f(field);
    return true;
  });
}
template <typename R, typename F> constexpr void ForEachFieldOwnFirst(F&& f) {
  EveryFieldOwnFirst<R>([&](const auto& field) {
    f(field);
    return true;
  });
}
template <typename R> constexpr std::size_t FieldCount() {
  std::size_t n = 0;
  ForEachField<R>([&](const auto&) { ++n; });
  return n;
}

// ---------------------------------------------------------------------------------------------------------------
// The kinds of main body.

// A kind of main body: K is the record class of a body of PlanetType type.
template <typename K> struct BodyKind {
  using Record = K;
  PlanetType type;

  static constexpr std::string_view name = kShortName<K>;
  // A new record of this kind, its type set.
  std::shared_ptr<K> Make() const {
    auto record = std::make_shared<K>();
    record->type = type;
    return record;
  }
};

// The six kinds of main body, in the order of their PlanetType. A body record is of one of these classes, and its
// type names that class (a loaded record may say another; the live model keeps such a record aside).
inline constexpr std::tuple kBodyKinds{
    BodyKind<GameDefine::SunDetail>{PlanetType::sun},
    BodyKind<GameDefine::GasPlanetDetail>{PlanetType::gas},
    BodyKind<GameDefine::RockPlanetDetail>{PlanetType::rock},
    BodyKind<GameDefine::FormingPlanetDetail>{PlanetType::formingPlanet},
    BodyKind<GameDefine::NeutronDetail>{PlanetType::neutron},
    BodyKind<GameDefine::BlackHoleDetail>{PlanetType::blackhole},
};

// f(kind) for the first kind with match(kind); false when no kind matches.
template <typename Match, typename F> bool FindBodyKind(Match&& match, F&& f) {
  return std::apply([&](const auto&... kind) { return ((match(kind) && (f(kind), true)) || ...); }, kBodyKinds);
}

// f(kind, record) with body seen as its kind's class (const when body is); false when body is of none of the six
// classes (a bare MainPlanetDetail).
template <typename B, typename F> bool WithBodyKind(B& body, F&& f) {
  auto as = [&](const auto& kind) {
    using K = typename std::remove_cvref_t<decltype(kind)>::Record;
    using Seen = std::conditional_t<std::is_const_v<B>, const K, K>;
    auto* record = dynamic_cast<Seen*>(&body);
    if (record) f(kind, *record);
    return record != nullptr;
  };
  return std::apply([&](const auto&... kind) { return (as(kind) || ...); }, kBodyKinds);
}

// f(kind) for the kind whose class has this short name ("SunDetail"); false for any other name.
template <typename F> bool WithBodyKindNamed(std::string_view name, F&& f) {
  return FindBodyKind([&](const auto& kind) { return kind.name == name; }, f);
}

// A new body record of the class of type, its type set; null when type is not one of the six kinds (a moon's type or
// a value outside the named ones).
inline std::shared_ptr<GameDefine::MainPlanetDetail> NewBody(PlanetType type) {
  std::shared_ptr<GameDefine::MainPlanetDetail> record;
  FindBodyKind([&](const auto& kind) { return kind.type == type; }, [&](const auto& kind) { record = kind.Make(); });
  return record;
}

} // namespace game
