// The keyed-store peer: SavedData and SimpleData declared as the .NET game declares them, written and read by .NET's
// own BinaryFormatter. The interop tests drive it to show that our store files are .NET's store files. Each sample
// store is built by the same calls as in tests/interop/SampleStores.h.
//
//   StorePeer write STORE FILE   writes sample store STORE
//   StorePeer check STORE FILE   reads FILE and exits 0 when it is sample store STORE (every key in order, every
//                                value, each dictionary's version and bucket count, which records are shared), 1 with
//                                the first difference otherwise
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable] public class SimpleData {
  public int dataFormatType;
  public string dataKey;
  public Dictionary<string, int> parameterI = new Dictionary<string, int>();
  public Dictionary<string, string> parameterS = new Dictionary<string, string>();

  public void Config(string key, int value) { parameterI[key] = value; }
  public void Config(string key, string value) { parameterS[key] = value; }
  public void Delete(string key) {
    if (parameterI.ContainsKey(key)) parameterI.Remove(key);
    else if (parameterS.ContainsKey(key)) parameterS.Remove(key);
  }
}

[Serializable] public class SavedData {
  public Dictionary<string, SimpleData> file = new Dictionary<string, SimpleData>();

  public void Save(string key, SimpleData data) { file[key] = data; }
  public void Delete(string key) { file.Remove(key); }
}

public static class StorePeer {
  // Literals, so each name is one string object however many records use it (a name built at run time would be a new
  // object each time, and BinaryFormatter would write it again).
  static readonly string[] Names = {"p0", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"};

  static SimpleData Record(int format, string key) {
    var d = new SimpleData();
    d.dataFormatType = format;
    d.dataKey = key;
    return d;
  }

  static SavedData Sample(string name) {
    var s = new SavedData();
    switch (name) {
    case "empty":
      break;
    case "one": {
      var d = Record(1, "hero");
      d.Config("level", 3);
      d.Config("gold", -250);
      d.Config("name", "Ada");
      d.Config("title", "");
      s.Save("hero", d);
      break;
    }
    case "several":
      // Enough entries to grow every map past its first bucket counts (3, 7, 17, 37).
      for (int i = 0; i < 40; ++i) {
        string key = "slot" + i;
        var d = Record(i % 3, key);
        for (int j = 0; j <= i % 9; ++j) d.Config(Names[j], i * 100 + j);
        d.Config("label", "entry " + i);
        if (i % 4 == 0) d.Config("index", i);
        s.Save(key, d);
      }
      break;
    case "replaced": {
      s.Save("a", Record(1, "a"));
      s.Save("b", Record(2, "b"));
      var d = Record(3, "a again");
      d.Config("x", 1);
      d.Config("x", 2);
      d.Config("y", "first");
      d.Config("y", "second");
      d.Config("x", "x as text too");
      s.Save("a", d);
      s.Save("b", Record(4, null));
      break;
    }
    case "deleted": {
      for (int i = 0; i < 6; ++i) s.Save("k" + i, Record(i, null));
      s.Delete("k1");
      s.Delete("k3");
      s.Delete("missing");
      s.Save("n1", Record(10, "takes k3's place"));
      s.Save("n2", Record(11, "takes k1's place"));
      s.Save("n3", Record(12, "at the end"));
      var d = Record(5, "maps");
      d.Config("both", 1);
      d.Config("both", "text");
      d.Config("gone", 7);
      d.Config("kept", 8);
      d.Delete("both");
      d.Delete("gone");
      d.Delete("nothing");
      d.Config("late", 9);
      s.Save("k4", d);
      var emptied = Record(6, "emptied");
      emptied.Config("i", 1);
      emptied.Config("s", "t");
      emptied.Delete("i");
      emptied.Delete("s");
      s.Save("emptied", emptied);
      break;
    }
    case "unicode": {
      var d = Record(7, "ü");
      d.Config("é", "日本語 ✓");
      d.Config("ключ", -5);
      d.Config("🚀", "星 🌍 galaxy");
      s.Save("雪", d);
      s.Save("Ω", Record(8, "中文"));
      break;
    }
    case "shared": {
      var d = Record(9, "twice");
      d.Config("n", 1);
      s.Save("first", d);
      s.Save("none", null);
      s.Save("second", d);
      var nulls = Record(0, null);
      nulls.parameterS["nothing"] = null;
      s.Save("nulls", nulls);
      break;
    }
    default:
      throw new ArgumentException("unknown sample store " + name);
    }
    return s;
  }

  // ---------------------------------------------------------------------------------------------------------------

  static readonly BindingFlags Private = BindingFlags.NonPublic | BindingFlags.Instance;

  static string State<K, V>(Dictionary<K, V> d) {
    var buckets = (int[])d.GetType().GetField("_buckets", Private).GetValue(d);
    return "version " + d.GetType().GetField("_version", Private).GetValue(d) + ", buckets " +
           (buckets == null ? 0 : buckets.Length) + ", keys [" + string.Join("|", d.Keys) + "]";
  }

  static string Differ<V>(string where, Dictionary<string, V> a, Dictionary<string, V> b, Func<V, V, string, string> value) {
    if (State(a) != State(b)) return where + ": " + State(a) + " against " + State(b);
    foreach (var kv in a) {
      string d = value(kv.Value, b[kv.Key], where + "[" + kv.Key + "]");
      if (d != null) return d;
    }
    return null;
  }

  static string Differ(SimpleData a, SimpleData b, string where) {
    if ((a == null) != (b == null)) return where + ": null against a record";
    if (a == null) return null;
    if (a.dataFormatType != b.dataFormatType) return where + ".dataFormatType: " + a.dataFormatType + " against " + b.dataFormatType;
    if (a.dataKey != b.dataKey) return where + ".dataKey: " + a.dataKey + " against " + b.dataKey;
    return Differ(where + ".parameterI", a.parameterI, b.parameterI, (x, y, w) => x == y ? null : w + ": " + x + " against " + y) ??
           Differ(where + ".parameterS", a.parameterS, b.parameterS, (x, y, w) => x == y ? null : w + ": " + x + " against " + y);
  }

  // Which keys hold the same record object, as "key=first key of that object".
  static string Sharing(SavedData s) {
    var first = new List<KeyValuePair<SimpleData, string>>();
    var parts = new List<string>();
    foreach (var kv in s.file) {
      if (kv.Value == null) continue;
      var known = first.Find(p => ReferenceEquals(p.Key, kv.Value));
      if (known.Key != null) parts.Add(kv.Key + "=" + known.Value);
      else first.Add(new KeyValuePair<SimpleData, string>(kv.Value, kv.Key));
    }
    return string.Join(",", parts);
  }

  public static int Main(string[] args) {
    if (args.Length != 3) {
      Console.Error.WriteLine("usage: StorePeer write|check STORE FILE");
      return 2;
    }
    var formatter = new BinaryFormatter();
    if (args[0] == "write") {
      using (var f = File.Create(args[2])) formatter.Serialize(f, Sample(args[1]));
      return 0;
    }
    if (args[0] == "check") {
      SavedData read;
      using (var f = File.OpenRead(args[2])) read = (SavedData)formatter.Deserialize(f);
      var expected = Sample(args[1]);
      string d = Differ("file", read.file, expected.file, (x, y, w) => Differ(x, y, w));
      if (d == null && Sharing(read) != Sharing(expected)) d = "shared records: " + Sharing(read) + " against " + Sharing(expected);
      if (d == null) return 0;
      Console.Error.WriteLine(d);
      return 1;
    }
    Console.Error.WriteLine("unknown command " + args[0]);
    return 2;
  }
}
