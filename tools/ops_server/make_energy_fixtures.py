# Writes the interactive dashboard's energy report fixtures for the report
# buildings 101-104: their structure, the annual, three-year, distribution
# and meter reports, the building and property device lists, and the general
# distributions of each building part. Run it from tools/ops_server.
import json, os, random

rng = random.Random(28)
BUILDINGS = {101: ("Harbour View Complex", 1.0), 102: ("Cedar Business Park", 0.7),
             103: ("Palm Gardens Residences", 0.45), 104: ("Northgate Logistics Hub", 1.6)}
PROPERTIES = {101: [201, 202], 102: [203, 204, 205], 103: [206, 207], 104: []}
PARTS = [(1, "HVAC"), (2, "Lighting"), (3, "Lifts"), (4, "Pumps"), (5, "Small Power")]
DISTRIBUTIONS = {1: ["Chiller Plant Board", "AHU Board Level 1", "AHU Board Level 2", "FCU Board"],
                 2: ["Lighting Board East", "Lighting Board West", "Car Park Lighting", "Facade Lighting"],
                 3: ["Lift Motor Room A", "Lift Motor Room B", "Service Lift Board"],
                 4: ["Booster Pump Board", "Fire Pump Board", "Irrigation Pump Board"],
                 5: ["Tenant Board A", "Tenant Board B", "Server Room UPS", "Kitchen Board"]}
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
# Summer cooling lifts the load; winter a little heating.
SEASON = [0.82, 0.8, 0.88, 0.97, 1.1, 1.22, 1.3, 1.28, 1.15, 1.0, 0.9, 0.84]
PURPOSES = {"1": ("Electricity", "kWh", 52000), "2": ("Water", "m³", 2100), "3,4": ("Gas and heating", "m³", 9000)}
COMMON = {"titleField": "", "valueField": "", "categoryField": "", "month1": "", "month2": ""}


def write(path, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        json.dump(body, out, indent=1, ensure_ascii=False)
        out.write("\n")


def amount(base):
    return round(base * rng.uniform(0.9, 1.1), 2)


for bid, (name, scale) in BUILDINGS.items():
    towers = 0 if bid == 104 else 3
    write(f"fixtures/building-structure/building_id={bid}.json", {
        "building_id": bid, "building_name": name, "building_area": f"{int(38000 * scale)} m2",
        "tower_count": towers, "tower_area": f"{int(12000 * scale)} m2", "floor_count": towers * 4,
        "floor_area": f"{int(2900 * scale)} m2", "room_count": towers * 24, "room_area": f"{int(420 * scale)} m2",
        "current_owner": "Brevalo Properties", "current_property_manager": "M. Haddad",
        "building_device_count": int(46 * scale), "building_total_device_count": int(180 * scale),
        "building_total_accumulated_device_count": int(212 * scale), "active": True, "creator": "facility.admin"})

    # Each month of the asked year by building part ("{query:year}" is the year asked for).
    shares = [0.46, 0.18, 0.08, 0.07, 0.21]
    write(f"fixtures/annual-energy-report/building_id={bid}.json", dict(
        title=f"{name} - monthly energy by building part", status=True, basic_widget_id=-2,
        basic_widget_group_id=5, y_label="kWh", **COMMON,
        graphs=[{"valueField": f"part{pid}", "title": part, "color": colour}
                for (pid, part), colour in zip(PARTS, ["#3366CC", "#DC3912", "#FF9900", "#109618", "#990099"])],
        chart_data=[{"year_month": "{query:year}-%02d" % (m + 1),
                     "val_i": [amount(60000 * scale * SEASON[m] * share) for share in shares]} for m in range(12)]))

    for purpose, (kind, unit, base) in PURPOSES.items():
        trend = [1.06, 1.0, 0.95]  # each year a little more efficient
        write(f"fixtures/three-year-report/building_id={bid}+purpose_id={purpose}.json", dict(
            title=f"{kind} - three years", status=True, basic_widget_id=-5, basic_widget_group_id=5,
            y_label=unit, **COMMON,
            graphs=[{"valueField": f"value{i + 1}", "title": str(2024 + i), "color": c}
                    for i, c in enumerate(["#3366CC", "#DC3912", "#FF9900"])],
            chart_data=[{"xaxis_title": MONTHS[m], **{f"value{i + 1}": amount(base * scale * SEASON[m] * trend[i])
                                                     for i in range(3)}} for m in range(12)]))

    write(f"fixtures/distribution-energy-report/building_id={bid}.json", dict(
        title="Energy by building part", status=True, basic_widget_id=1, basic_widget_group_id=3, y_label="kWh",
        **{**COMMON, "titleField": "label", "valueField": "value"}, graphs=[],
        chart_data=[{"label": part, "value": amount(720000 * scale * share)} for (_, part), share in zip(PARTS, shares)]))
    boards = ["Main Switchboard", "Distribution Board A", "Distribution Board B", "Emergency Board", "Tenant Boards"]
    write(f"fixtures/distribution-general-report/building_id={bid}.json", dict(
        title="Energy by general distribution", status=True, basic_widget_id=-6, basic_widget_group_id=3,
        y_label="kWh", **{**COMMON, "titleField": "label", "valueField": "value"}, graphs=[],
        chart_data=[{"label": board, "value": amount(720000 * scale * s)}
                    for board, s in zip(boards, [0.34, 0.22, 0.19, 0.05, 0.2])]))

    area = 38000 * scale
    usage = {"electricity": 720000 * scale, "chilled_water": 410000 * scale, "domestic_water": 25200 * scale,
             "natural_gas": 108000 * scale}
    units = {"electricity": "kWh", "chilled_water": "kWh", "domestic_water": "m³", "natural_gas": "m³"}
    write(f"fixtures/meters-period-report/building_id={bid}.json", {
        "status": True,
        "total_usage": {k: {"total": f"{amount(v):,.2f}", "value_unit": units[k]} for k, v in usage.items()},
        "total_usage_by_area": {k: {"total": f"{amount(v) / area:.2f}", "value_unit": units[k] + "/m²"}
                                for k, v in usage.items()}})

METER_TYPES = [("kWh", "Electricity Meter", "Energy"), ("m³", "Water Meter", "Water"),
               ("kWh", "Chilled Water Meter", "Cooling"), ("m³", "Gas Meter", "Gas")]


def devices(first_id, count, where):
    rows = []
    for i in range(count):
        unit, dp_type, category = METER_TYPES[i % len(METER_TYPES) if i % 3 else 0]
        part = PARTS[i % len(PARTS)]
        rows.append({"ids": str(i), "server_name": "BMS-0%d" % (1 + i % 3), "dp_id": str(first_id + i),
                     "device_type_id": str(10 + METER_TYPES.index((unit, dp_type, category))), "dp_type": dp_type,
                     "dp_name": f"{dp_type} {where}-{i + 1:02d}", "dp_loc": where, "dp_sensor": "",
                     "dp_sensor_type": "Analog", "bvo_name": f"BVO-{first_id + i}", "bvo_value_type": unit,
                     "value_type_category": category, "value_meter_type": dp_type, "status": "Active", "tags": "",
                     "percentage": f"{rng.choice([25, 40, 50, 60, 75, 100])}%", "interface_name": "Modbus TCP",
                     "value_text": f"{amount(1200):,.2f} {unit}", "current_status": "Normal",
                     "update_time": "2026-12-14 08:15:00", "total_ticket_count": rng.randint(0, 6),
                     "open_ticket_count": rng.randint(0, 2), "assigned_ticket_count": rng.randint(0, 1),
                     "purpose_name": part[1], "purpose_id": part[0]})
    return {"datapoints": rows}


for bid in BUILDINGS:
    write(f"fixtures/complex-device-list/complex_id={bid}.json", devices(7000 + bid * 100, 18, f"B{bid}"))
    for pid in PROPERTIES[bid]:
        write(f"fixtures/property-device-list/property_id={pid}.json", devices(8000 + pid * 100, 11, f"P{pid}"))

for pid, names in DISTRIBUTIONS.items():
    write(f"fixtures/general-distribution-list/building_part_id={pid}.json", {
        "building_part_list": [{"purpose_id": str(pid * 10 + i + 1), "purpose_name": n} for i, n in enumerate(names)]})
