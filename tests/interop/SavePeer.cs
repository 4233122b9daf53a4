// The save-format peer: the game's records declared as the .NET game declares them, written and read by .NET's own
// BinaryFormatter. The interop tests drive it to show that our save files are .NET's save files.
//
//   SavePeer write TREE FILE     writes sample tree TREE
//   SavePeer check TREE FILE     reads FILE and exits 0 when it is sample tree TREE (every field, list capacity and
//                                version, and which records are shared), 1 with the first difference otherwise
//   SavePeer bench TREE N        writes and reads TREE N times in memory; prints "write_ns X" and "read_ns Y"
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public class GameDefine {
  public enum PlanetType { sun = 0, gas = 1, rock = 2, formingPlanet = 3, neutron = 4, blackhole = 5, subPlanet = 6 }

  [Serializable] public struct PlanetColor { public float r; public float g; public float b; public float a; }
  [Serializable] public struct Axis { public float x; public float y; public float z; }

  [Serializable] public class OrbitDetail {
    public int numberOfSlot; public int direction; public float radius; public Axis axis;
  }
  [Serializable] public class GameParameter {
    public int mass; public int HP; public int AbsorbIndex; public int FormingType; public int lifeLevel;
  }
  [Serializable] public class PlanetDetail {
    public PlanetType type; public float size; public Axis axis; public float selfRotateSpeed; public int shapeFixed;
    public GameParameter parameter = new GameParameter();
  }
  [Serializable] public class MainPlanetDetail : PlanetDetail {
    public List<RingDetail> rings; public List<SubPlanetDetail> subPlanets; public List<AsteroidData> asteroids;
  }
  [Serializable] public class SunDetail : MainPlanetDetail { public int color; }
  [Serializable] public class GasPlanetDetail : MainPlanetDetail {
    public int textureNumber; public PlanetColor mainColor; public PlanetColor groundColor; public float mainColorScale;
    public float brightness; public PlanetColor emissionColor; public float emissionLevel;
  }
  [Serializable] public class RockPlanetDetail : MainPlanetDetail {
    public int aplhaMaskNumber; public float mainBodysize; public PlanetColor mainColor; public PlanetColor groundColor;
    public float mainColorShift; public int textureNumber; public PlanetColor emissionColor;
    public PlanetColor emissionDeepColor; public float emissionLevel;
  }
  [Serializable] public class FormingPlanetDetail : MainPlanetDetail { public int formingMass; public int targetPlanet; }
  [Serializable] public class NeutronDetail : MainPlanetDetail {
    public int beamPower; public float beamRate; public float beamLength; public PlanetColor beamColor;
  }
  [Serializable] public class BlackHoleDetail : MainPlanetDetail { public float imageSize; }
  [Serializable] public class RingDetail {
    public Axis axis; public PlanetColor mainColor; public PlanetColor groundColor; public float mainColorScale;
    public float brightness;
  }
  [Serializable] public class SubPlanetDetail {
    public PlanetType type; public int mass; public float size; public Axis axis; public float selfRotateSpeed;
    public PlanetColor mainColor; public float revolutionSpeed; public Axis orbitAxis;
  }
  [Serializable] public class AsteroidData {
    public Axis axis; public int index; public int planeType; public float radius; public float speed; public int amount;
    public int mass; public int targetMass; public int growing;
  }
}

[Serializable] public class SolarData {
  public GameDefine.OrbitDetail[] orbits;
  public List<GameDefine.MainPlanetDetail>[] orbitPlanets;
  public List<GameDefine.AsteroidData> asteroids;
  public SolarData() {}
  public SolarData(int number) {
    orbits = new GameDefine.OrbitDetail[number];
    orbitPlanets = new List<GameDefine.MainPlanetDetail>[number];
    for (int i = 0; i < number; i++) orbitPlanets[i] = new List<GameDefine.MainPlanetDetail>();
  }
}

// The sample trees. tests/interop/SampleTrees.h builds the same trees in the same order for the C++ side; a value
// changed here must change there.
static class Trees {
  static int counter;
  static int I() { ++counter; return counter * 7 - 50; }
  static float F() { ++counter; return counter * 0.125f - 4f; }
  static GameDefine.Axis Ax() { var a = new GameDefine.Axis(); a.x = F(); a.y = F(); a.z = F(); return a; }
  static GameDefine.PlanetColor Col() {
    var c = new GameDefine.PlanetColor(); c.r = F(); c.g = F(); c.b = F(); c.a = F(); return c;
  }
  static GameDefine.OrbitDetail Orbit(int direction) {
    var o = new GameDefine.OrbitDetail(); o.numberOfSlot = 1 + (++counter % 3); o.direction = direction;
    o.radius = F(); o.axis = Ax(); return o;
  }
  static void Base(GameDefine.PlanetDetail p, GameDefine.PlanetType t) {
    p.type = t; p.size = F(); p.axis = Ax(); p.selfRotateSpeed = F();
    p.parameter.mass = I(); p.parameter.HP = I(); p.parameter.AbsorbIndex = I(); p.parameter.FormingType = I();
  }
  static GameDefine.RingDetail Ring() {
    var r = new GameDefine.RingDetail(); r.axis = Ax(); r.mainColor = Col(); r.groundColor = Col();
    r.mainColorScale = F(); r.brightness = F(); return r;
  }
  static GameDefine.SubPlanetDetail Moon() {
    var m = new GameDefine.SubPlanetDetail(); m.type = GameDefine.PlanetType.subPlanet; m.mass = I(); m.size = F();
    m.axis = Ax(); m.selfRotateSpeed = F(); m.mainColor = Col(); m.revolutionSpeed = F(); m.orbitAxis = Ax();
    return m;
  }
  static GameDefine.AsteroidData Zone() {
    var z = new GameDefine.AsteroidData(); z.axis = Ax(); z.index = I(); z.planeType = I(); z.radius = F();
    z.speed = F(); z.amount = I(); z.mass = I(); z.targetMass = I(); z.growing = counter % 2; return z;
  }
  // n < 0: the list stays null.
  static List<T> Many<T>(int n, Func<T> make) {
    if (n < 0) return null;
    var list = new List<T>();
    for (int i = 0; i < n; i++) list.Add(make());
    return list;
  }
  static void Lists(GameDefine.MainPlanetDetail p, int rings, int moons, int zones) {
    p.rings = Many(rings, Ring); p.subPlanets = Many(moons, Moon); p.asteroids = Many(zones, Zone);
  }
  static GameDefine.MainPlanetDetail Body(int kind, int rings, int moons, int zones) {
    switch (kind) {
    case 0: { var s = new GameDefine.SunDetail(); Base(s, GameDefine.PlanetType.sun); s.color = I();
              Lists(s, rings, moons, zones); return s; }
    case 1: { var g = new GameDefine.GasPlanetDetail(); Base(g, GameDefine.PlanetType.gas); g.textureNumber = I();
              g.mainColor = Col(); g.groundColor = Col(); g.mainColorScale = F(); g.brightness = F();
              g.emissionColor = Col(); g.emissionLevel = F(); Lists(g, rings, moons, zones); return g; }
    case 2: { var r = new GameDefine.RockPlanetDetail(); Base(r, GameDefine.PlanetType.rock); r.aplhaMaskNumber = I();
              r.mainBodysize = F(); r.mainColor = Col(); r.groundColor = Col(); r.mainColorShift = F();
              r.textureNumber = I(); r.emissionColor = Col(); r.emissionDeepColor = Col(); r.emissionLevel = F();
              Lists(r, rings, moons, zones); return r; }
    case 3: { var f = new GameDefine.FormingPlanetDetail(); Base(f, GameDefine.PlanetType.formingPlanet);
              f.formingMass = I(); f.targetPlanet = counter % 4; Lists(f, rings, moons, zones); return f; }
    case 4: { var n = new GameDefine.NeutronDetail(); Base(n, GameDefine.PlanetType.neutron); n.beamPower = I();
              n.beamRate = F(); n.beamLength = F(); n.beamColor = Col(); Lists(n, rings, moons, zones); return n; }
    default: { var b = new GameDefine.BlackHoleDetail(); Base(b, GameDefine.PlanetType.blackhole); b.imageSize = F();
               Lists(b, rings, moons, zones); return b; }
    }
  }
  static float Bits(int bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }

  public static SolarData Build(string name) {
    counter = 0;
    SolarData s;
    switch (name) {
    case "starter": {
      s = new SolarData(1);
      var o = new GameDefine.OrbitDetail(); o.numberOfSlot = 1; o.radius = 3.5f; s.orbits[0] = o;
      var f = new GameDefine.FormingPlanetDetail(); f.type = GameDefine.PlanetType.formingPlanet; f.size = 0.3f;
      f.formingMass = 10000; f.parameter.mass = 10;
      s.orbitPlanets[0].Add(f);
      return s;
    }
    case "empty": return new SolarData(0);
    case "kinds": {
      s = new SolarData(6);
      for (int i = 0; i < 6; i++) s.orbits[i] = Orbit(i == 2 ? -1 : 0);
      s.orbitPlanets[0].Add(Body(0, 2, 1, 1));
      s.orbitPlanets[1].Add(Body(1, 1, 5, 0));
      s.orbitPlanets[1].Add(Body(2, 0, 2, -1));
      s.orbitPlanets[2].Add(Body(3, -1, -1, 2));
      s.orbitPlanets[3].Add(Body(4, -1, -1, -1));
      s.orbitPlanets[4].Add(Body(5, -1, -1, 1));
      var rock = (GameDefine.RockPlanetDetail)Body(2, 4, 17, 3);
      rock.mainBodysize = -0.0f; rock.emissionLevel = 1e-40f; rock.mainColorShift = float.MaxValue;
      rock.size = Bits(0x7fc00001); rock.selfRotateSpeed = float.NegativeInfinity;
      s.orbitPlanets[5].Add(rock);
      s.asteroids = Many(3, Zone);
      return s;
    }
    case "shared": {
      s = new SolarData(3);
      for (int i = 0; i < 3; i++) s.orbits[i] = Orbit(0);
      var star = Body(0, 1, 1, -1);
      var gas = Body(1, 0, 0, -1);
      gas.rings.Add(star.rings[0]);
      s.orbitPlanets[0].Add(star);
      s.orbitPlanets[1].Add(gas);
      s.orbitPlanets[2].Add(star);
      s.orbitPlanets[2].Add(Body(0, 0, 0, -1));
      return s;
    }
    case "nulls": {
      s = new SolarData(2);
      for (int i = 0; i < 2; i++) s.orbits[i] = Orbit(0);
      s.orbitPlanets[0].Add(Body(0, -1, 0, 0));
      s.orbitPlanets[0].Add(Body(1, 0, -1, -1));
      s.orbitPlanets[1].Add(Body(2, 0, 0, 0));
      s.asteroids = new List<GameDefine.AsteroidData>();
      return s;
    }
    case "emptyorbit": {
      s = new SolarData(3);
      for (int i = 0; i < 3; i++) s.orbits[i] = Orbit(1);
      s.orbitPlanets[0].Add(Body(0, 1, 1, -1));
      s.orbitPlanets[2].Add(Body(1, 1, 0, -1));
      s.orbitPlanets[2].Add(Body(2, 0, 1, 1));
      return s;
    }
    case "badtype": {
      s = new SolarData(1);
      s.orbits[0] = Orbit(0);
      var a = Body(0, 0, 0, -1); a.type = (GameDefine.PlanetType)9;
      var b = Body(1, 0, 0, -1); b.type = (GameDefine.PlanetType)(-1);
      s.orbitPlanets[0].Add(a);
      s.orbitPlanets[0].Add(b);
      s.orbitPlanets[0].Add(Body(2, 0, 0, -1));
      return s;
    }
    case "large": {
      s = new SolarData(12);
      for (int i = 0; i < 12; i++) {
        s.orbits[i] = Orbit(0);
        for (int j = 0; j < 6; j++) {
          int kind = (i + j) % 6;
          s.orbitPlanets[i].Add(kind < 3 ? Body(kind, 2, 3, 2) : Body(kind, -1, -1, 1));
        }
      }
      s.asteroids = Many(12, Zone);
      return s;
    }
    case "big60": {
      s = new SolarData(12);
      for (int i = 0; i < 12; i++) {
        s.orbits[i] = Orbit(0);
        for (int j = 0; j < 5; j++) s.orbitPlanets[i].Add(i == 0 ? Body(0, 0, 1, 0) : Body(1 + j % 2, 1, 1, 0));
      }
      s.asteroids = Many(12, Zone);
      return s;
    }
    case "belts": {
      s = new SolarData(10);
      for (int i = 0; i < 10; i++) {
        s.orbits[i] = Orbit(0);
        s.orbitPlanets[i].Add(Body(i % 3, 1, 1, 0));
      }
      s.asteroids = Many(1000, Zone);
      return s;
    }
    default: throw new ArgumentException("unknown tree " + name);
    }
  }
}

// Walks two graphs side by side: every field (private ones too, so list capacity and version count), floats by
// their bits, and the same sharing of objects on both sides.
class Compare {
  Dictionary<object, object> seen = new Dictionary<object, object>(new RefEq());
  class RefEq : IEqualityComparer<object> {
    public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
    public int GetHashCode(object o) { return System.Runtime.CompilerServices.RuntimeHelpers.GetHashCode(o); }
  }
  public string Diff(object a, object b, string path) {
    if (a == null || b == null) return (a == null && b == null) ? null : path + ": null vs non-null";
    Type t = a.GetType();
    if (t != b.GetType()) return path + ": " + t + " vs " + b.GetType();
    if (t == typeof(float)) {
      int x = BitConverter.ToInt32(BitConverter.GetBytes((float)a), 0);
      int y = BitConverter.ToInt32(BitConverter.GetBytes((float)b), 0);
      return x == y ? null : path + ": " + a + " vs " + b;
    }
    if (t.IsPrimitive || t.IsEnum) return a.Equals(b) ? null : path + ": " + a + " vs " + b;
    if (!t.IsValueType) {
      object mapped;
      if (seen.TryGetValue(a, out mapped)) return ReferenceEquals(mapped, b) ? null : path + ": sharing differs";
      if (seen.ContainsValue(b)) return path + ": sharing differs";
      seen[a] = b;
    }
    if (t.IsArray) {
      var x = (Array)a; var y = (Array)b;
      if (x.Length != y.Length) return path + ": length " + x.Length + " vs " + y.Length;
      for (int i = 0; i < x.Length; i++) {
        string d = Diff(x.GetValue(i), y.GetValue(i), path + "[" + i + "]");
        if (d != null) return d;
      }
      return null;
    }
    for (Type k = t; k != null; k = k.BaseType) {
      foreach (var f in k.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic |
                                    BindingFlags.DeclaredOnly)) {
        if (f.IsNotSerialized) continue;
        string d = Diff(f.GetValue(a), f.GetValue(b), path + "." + f.Name);
        if (d != null) return d;
      }
    }
    return null;
  }
}

static class SavePeer {
  static int Main(string[] args) {
    try {
      var formatter = new BinaryFormatter();
      if (args.Length == 3 && args[0] == "write") {
        using (var file = File.Create(args[2])) formatter.Serialize(file, Trees.Build(args[1]));
        return 0;
      }
      if (args.Length == 3 && args[0] == "check") {
        object read;
        using (var file = File.OpenRead(args[2])) read = formatter.Deserialize(file);
        string d = new Compare().Diff(Trees.Build(args[1]), read, "root");
        if (d == null) return 0;
        Console.Error.WriteLine(d);
        return 1;
      }
      if (args.Length == 3 && args[0] == "bench") {
        var tree = Trees.Build(args[1]);
        int n = int.Parse(args[2]);
        var stream = new MemoryStream();
        formatter.Serialize(stream, tree);
        byte[] bytes = stream.ToArray();
        for (int i = 0; i < 3; i++) { var w = new MemoryStream(); formatter.Serialize(w, tree); }
        var clock = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) { var w = new MemoryStream(bytes.Length); formatter.Serialize(w, tree); }
        double write = clock.Elapsed.TotalMilliseconds * 1e6 / n;
        for (int i = 0; i < 3; i++) formatter.Deserialize(new MemoryStream(bytes));
        clock = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) formatter.Deserialize(new MemoryStream(bytes));
        double read = clock.Elapsed.TotalMilliseconds * 1e6 / n;
        Console.WriteLine("write_ns " + write.ToString(System.Globalization.CultureInfo.InvariantCulture));
        Console.WriteLine("read_ns " + read.ToString(System.Globalization.CultureInfo.InvariantCulture));
        return 0;
      }
      Console.Error.WriteLine("usage: SavePeer write|check TREE FILE | bench TREE N");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().Name + ": " + e.Message);
      return 1;
    }
  }
}
