# Writes fixtures/dashboards/definitions.json and snapshots.json: the demo
# user's dashboards, frames and slides with months of rendered snapshots, and
# his scheduled and on-demand reports. Run it from fixtures/dashboards.
import json, datetime
USER = 1
END = datetime.datetime(2026, 12, 14, 6, 0, 0)
STEP = {"Hourly": datetime.timedelta(hours=1), "Daily": datetime.timedelta(days=1),
        "Weekly": datetime.timedelta(days=7), "Monthly": datetime.timedelta(days=30)}
KINDS = {1: ("dashboard", "Dashboard"), 2: ("frame", "Frame"), 3: ("slide", "Slide")}
# id, kind, name, frequency, picture or widgets, history count
DEFS = [
 (108, 1, "Portfolio energy overview", "Daily", "portfolio_energy", 14),
 (107, 1, "Harbour Tower daily usage", "Daily", ["chart4", "chart1"], 9),
 (106, 1, "Riverside Plaza tenants", "Weekly", ["chart5", "chart25", "chart21"], 6),
 (105, 1, "North Campus B2 HVAC", "Weekly", "north_campus", 4),
 (104, 1, "Old Mill Offices utilities", "Daily", ["chart3", "chart7", "chart31"], 12),
 (103, 1, "Water leakage watch", "Daily", ["chart29"], 3),
 (102, 1, "Card reader traffic", "Hourly", ["chart33", "chart30"], 0),
 (101, 1, "Monthly usage by system", "Monthly", ["chart8", "chart6", "chart2"], 5),
 (206, 2, "Operations frame", "Hourly", "operations_frame", 0),
 (205, 2, "Harbour Tower lobby frame", "Daily", "harbour_tower", 7),
 (204, 2, "Energy frame", "Daily", ["chart1", "chart4"], 5),
 (203, 2, "Riverside frame", "Weekly", ["chart5"], 2),
 (202, 2, "Old Mill frame", "Weekly", None, 0),
 (201, 2, "North Campus frame", "Daily", ["chart6", "chart3"], 3),
 (305, 3, "Lobby screen", "Hourly", "lobby_screen", 8),
 (304, 3, "Sustainability slide", "Monthly", "sustainability", 4),
 (303, 3, "Weekly meters slide", "Weekly", ["chart31"], 2),
 (302, 3, "Riverside welcome", "Daily", "riverside_plaza", 0),
 (301, 3, "Old Mill slide", "Weekly", "old_mill", 3),
]
def content(shape):
    if shape is None:
        return {"is_chart_data": False, "image": ""}
    if isinstance(shape, str):
        return {"is_chart_data": False, "image": "{base64:snapshots/%s.png}" % shape}
    return {"is_chart_data": True, "image": "", "chart_data": ["{widget:%s}" % w for w in shape]}

definitions, snapshots = [], []
for nid, kind, name, freq, shape, count in DEFS:
    c = content(shape)
    times = [END - STEP[freq] * k for k in range(count)]
    snaps = []
    for k, t in enumerate(times):
        snap = {"user_notification_id": nid * 100 + (count - k), "notification_id": nid,
                "type": KINDS[kind][0], "type_name": KINDS[kind][1], "notification_name": name,
                "frequency_type": freq, "frequency_time": t.strftime("%H:%M"),
                "image": c["image"], "created_time": t.strftime("%Y-%m-%d %H:%M:%S"),
                "short_message": "%s rendered" % name, "message": "%s, rendered %s" % (name, t.strftime("%d %b %Y %H:%M")),
                "is_unread": k == 0, "is_deleted": False, "user_id": USER,
                "frequency_special_type": 1, "frequency_type_id": {"Hourly": 1, "Daily": 2, "Weekly": 3, "Monthly": 4}[freq],
                "module_id": 1, "is_chart_data": c["is_chart_data"]}
        if c["is_chart_data"]:
            snap["chart_data"] = c["chart_data"]
        snaps.append(snap)
    snapshots += snaps
    last = snaps[0] if snaps else None
    d = {"notification_id": nid, "notification_user_id": 5000 + nid, "type": KINDS[kind][0],
         "type_id": str(kind), "type_name": KINDS[kind][1], "notification_name": name,
         "frequency_type": freq, "frequency_time": "06:00", "created_time": "2026-03-02 09:30:00",
         "last_notification_time": last["created_time"] if last else "",
         "short_message": "", "message": "",
         "last_image": c["image"] if last or (shape is not None and isinstance(shape, str)) else "",
         "last_user_notification_id": last["user_notification_id"] if last else 0,
         "is_refreshing": False, "count_user_notifications": count, "user_id": USER,
         "is_chart_data": c["is_chart_data"]}
    if c["is_chart_data"]:
        d["chart_data"] = c["chart_data"]
    definitions.append(d)

# The user's reports: scheduled and on-demand reports of three modules.
REPORTS = [
 (1, 1, "Weekly portfolio report", "portfolio_energy"), (1, 2, "Energy on demand", ["chart1"]),
 (12, 1, "Monthly power usage report", "harbour_tower"), (12, 2, "Building usage on demand", ["chart4", "chart5"]),
 (18, 1, "Advanced meters report", ["chart31"]), (18, 2, "Water leakage on demand", "old_mill"),
]
rid = 90001
for r, (module, special, name, shape) in enumerate(REPORTS):
    c = content(shape)
    for k in range(4):
        t = END - datetime.timedelta(days=7 * k + r)
        snap = {"user_notification_id": rid, "notification_id": 900 + r, "type": "report", "type_name": "Report",
                "notification_name": name, "frequency_type": "Weekly" if special == 1 else "On demand",
                "frequency_time": "07:00", "image": c["image"], "created_time": t.strftime("%Y-%m-%d %H:%M:%S"),
                "short_message": name, "message": name, "is_unread": k == 0, "is_deleted": False, "user_id": USER,
                "frequency_special_type": special, "frequency_type_id": 3 if special == 1 else 7,
                "module_id": module, "is_chart_data": c["is_chart_data"]}
        if c["is_chart_data"]:
            snap["chart_data"] = c["chart_data"]
        snapshots.append(snap)
        rid += 1

json.dump(definitions, open("definitions.json", "w"), indent=1)
json.dump(snapshots, open("snapshots.json", "w"), indent=1)
print(len(definitions), len(snapshots))
