# Writes the seed inputs of the fuzz targets (run once; the files are committed).
import json, os, struct, sys, zlib
root = sys.argv[1]
def put(target, name, data):
    d = os.path.join(root, target); os.makedirs(d, exist_ok=True)
    if isinstance(data, str): data = data.encode('utf-8', 'surrogateescape')
    open(os.path.join(d, name), 'wb').write(data)
J = lambda o: json.dumps(o)

# scene_loader
rack = {"name": "Rack", "components": [{"type": "FuzzHolds", "parts": ["A"], "one": "A"}],
        "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}]}
put("scene_loader", "list_set_again_longer", J({"prefabs": {"Rack": {"root": rack}}, "objects": [
    {"prefab": "prefabs/Rack", "overrides": {".": {"components": {"FuzzHolds": {"parts": ["A", "B", "C", "A"], "one": None}}}}}]}))
shapes = {"prefab_number": {"name": "X", "prefab": 12},
          "enabled_number": {"name": "X", "components": [{"type": "FuzzHolds", "enabled": 1}]},
          "mesh_number": {"name": "X", "mesh": 5},
          "override_active": {"prefab": "prefabs/Rack", "overrides": {"A": {"active": 1}}},
          "override_components": {"prefab": "prefabs/Rack", "overrides": {"A": {"components": 5}}},
          "override_fields": {"prefab": "prefabs/Rack", "overrides": {".": {"components": {"FuzzHolds": 7}}}},
          "override_entry": {"prefab": "prefabs/Rack", "overrides": {"A": 5}},
          "field_out_of_range": {"name": "X", "components": [{"type": "FuzzHolds", "count": -2147483649, "level": 1e39}]}}
for n, o in shapes.items():
    put("scene_loader", n, J({"prefabs": {"Rack": {"root": rack}}, "objects": [o]}))
put("scene_loader", "prefab_self", J({"prefabs": {"Self": {"root": {"name": "S", "children": [{"prefab": "prefabs/Self"}]}}},
                                       "objects": [{"prefab": "prefabs/Self"}]}))
put("scene_loader", "prefab_a_b_a", J({"prefabs": {"A": {"root": {"name": "A", "children": [{"prefab": "prefabs/B"}]}},
                                                   "B": {"root": {"name": "B", "children": [{"prefab": "prefabs/A"}]}}},
                                       "objects": [{"prefab": "prefabs/A"}]}))
n = 3000
put("scene_loader", "children_3000", '{"objects": [' + '{"name": "N", "children": [' * n + '{"name": "L"}' + ']}' * n + ']}')
put("scene_loader", "deep_value", '{"objects": [{"name": "X", "comment": ' + '[' * 20000 + ']' * 20000 + '}]}')
put("scene_loader", "ui", J({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
    "children": [{"name": "B", "position": [1, 2, 3], "components": [{"type": "RectTransform"}, {"type": "Image", "fillAmount": 0.5}, {"type": "Button"}]}]}]}))

# promo_list
apps = [{"AppTitle": "App %d" % i, "IconUrl": "icons/%d.png" % i, "Id": "com.velquor.app%d" % i} for i in range(300)]
put("promo_list", "three_hundred_apps", J({"Version": 2, "AppsList-Android": apps}))
put("promo_list", "small", J({"Version": 1, "AppsList-Android": apps[:3]}))
put("promo_list", "version_string", J({"Version": "3", "AppsList-Android": []}))
put("promo_list", "version_huge", '{"Version": 99999999999999999999, "AppsList-Android": []}')
put("promo_list", "item_not_object", J({"Version": 1, "AppsList-Android": [5, None, {"Id": 3}]}))
put("promo_list", "malformed", '{"Version": 1, "AppsList-Android": [')

# remote_switches
put("remote_switches", "plain", J({"Ads_Status": True, "BannerAds": 1}))
put("remote_switches", "nested", J({"Ads_Status": {"x": [1, 2]}}))
put("remote_switches", "not_object", '[true, false]')
put("remote_switches", "malformed", '{"Ads_Status": tru')
put("remote_switches", "bad_utf8", b'{"Ads_Status": "\xff\xfe"}')

# png_icon
def chunk(t, data): return struct.pack(">I", len(data)) + t + data + struct.pack(">I", zlib.crc32(t + data) & 0xffffffff)
def png(w, h, color_type, rows, extra=b"", empty_idat=False, depth=8):
    ihdr = struct.pack(">IIBBBBB", w, h, depth, color_type, 0, 0, 0)
    body = chunk(b"IHDR", ihdr) + extra
    if empty_idat: body += chunk(b"IDAT", b"")
    body += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    return b"\x89PNG\r\n\x1a\n" + body
put("png_icon", "rgba_4x3", png(4, 3, 6, b"".join(b"\0" + b"\x10\x20\x30\x80" * 4 for _ in range(3))))
put("png_icon", "gray_1x1", png(1, 1, 0, b"\0\x7f"))
put("png_icon", "palette_trns", png(2, 2, 3, b"\0\0\1" * 2, extra=chunk(b"PLTE", b"\xff\0\0\0\xff\0") + chunk(b"tRNS", b"\x80")))
put("png_icon", "empty_first_idat", png(2, 2, 2, b"\0" + b"\1\2\3" * 2 + b"\0" + b"\4\5\6" * 2, empty_idat=True))
put("png_icon", "huge_4096", png(4096, 4096, 0, (b"\0" + b"\0" * 4096) * 4096))
put("png_icon", "truncated", png(8, 8, 2, (b"\0" + b"\x11" * 24) * 8)[:60])

# console_line
put("console_line", "bad_utf8", b"\xff\xfe\nget /Can\xc3(vas\nbogus \xe2\x82\n")
put("console_line", "vtab_formfeed", "\v\n\f\n\v\f \v\n")
put("console_line", "setpref_string", "setpref string t hello\npref t\nsetpref string ring  two words \n")
put("console_line", "numbers", "set FuzzMeter.count -2147483649\nset FuzzMeter.small 256\ncall FuzzMeter.Show nan\nset FuzzMeter.level 1e39\nsetpref int Cash 99999999999999999999\n")
put("console_line", "steps", "step 86400\nframes 216001\nstep 0.1\nframes 2\n")
put("console_line", "objects", "get /Canvas/Button\nclick /Canvas/Button\nslider /Canvas/Slider 0.5\nfield /Meter FuzzMeter.list\nset /Meter FuzzMeter.list [1,2,3]\nstatic X.y\nfind Untagged\n")
put("console_line", "deep_value", "set FuzzMeter.list " + "[" * 5000 + "]" * 5000 + "\n")
