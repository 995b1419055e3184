# SPDX-License-Identifier: GPL-3.0-or-later
"""A small StatusNotifierItem tray on a private session bus: the watcher (org.kde.StatusNotifierWatcher)
that items register with, and a host that reads the registered item, clicks it (Activate,
SecondaryActivate) and works its exported menu (com.canonical.dbusmenu), as a desktop panel does.

Qt's tray icon talks D-Bus only when it finds the watcher with a host registered at its start; the
watcher answers introspection in full, since Qt reads the property through an introspected interface.
"""
import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
WATCHER_PATH = "/StatusNotifierWatcher"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"

WATCHER_XML = """<!DOCTYPE node PUBLIC "-//freedesktop//DTD D-BUS Object Introspection 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd">
<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/>
      <arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
</node>"""


class Watcher(dbus.service.Object):
    """The watcher and its host in one: keeps the items that register, as (bus name, object path)."""

    def __init__(self, bus):
        super().__init__(bus, WATCHER_PATH)
        self.items = []
        self.registrations = 0

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item gives its bus name, or only its object path on the sender's connection.
        item = (sender, service) if service.startswith("/") else (service, "/StatusNotifierItem")
        self.items = [i for i in self.items if i != item] + [item]
        self.registrations += 1
        self.StatusNotifierItemRegistered(item[0] + item[1])

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    @dbus.service.signal(WATCHER, signature="s")
    def StatusNotifierItemRegistered(self, service):
        pass

    def properties(self):
        return {"RegisteredStatusNotifierItems": dbus.Array([n + p for n, p in self.items], signature="s"),
                "IsStatusNotifierHostRegistered": dbus.Boolean(True), "ProtocolVersion": dbus.Int32(0)}

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return self.properties()[name]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self.properties()

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature="s")
    def Introspect(self):
        return WATCHER_XML


class Tray:
    """The watcher on the bus at `address`, and what a host does with the items."""

    def __init__(self, address):
        dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
        self.bus = dbus.bus.BusConnection(address)
        self.watcher = Watcher(self.bus)
        self.names = [dbus.service.BusName(WATCHER, self.bus),
                      dbus.service.BusName("org.kde.StatusNotifierHost-%d" % id(self), self.bus)]
        self.context = GLib.MainContext.default()

    def close(self):
        """Leaves the bus (before the bus itself ends)."""
        self.names = []
        self.bus.close()

    def turn(self):
        """Handles what has arrived on the bus."""
        while self.context.iteration(False):
            pass

    def item(self):
        """The last item registered whose owner is still on the bus, or None."""
        for name, path in reversed(self.watcher.items):
            try:
                if self.bus.name_has_owner(name):
                    return self.bus.get_object(name, path)
            except dbus.DBusException:
                continue
        return None

    def property(self, item, name):
        return item.Get(ITEM, name, dbus_interface=dbus.PROPERTIES_IFACE)

    def activate(self, item, secondary=False):
        method = "SecondaryActivate" if secondary else "Activate"
        item.get_dbus_method(method, ITEM)(dbus.Int32(0), dbus.Int32(0))

    def menu(self, item):
        name = item.requested_bus_name
        return self.bus.get_object(name, self.property(item, "Menu"))

    def layout(self, menu):
        """The menu's items in order: (id, label, properties); a separator has the label "-"."""
        menu.get_dbus_method("AboutToShow", MENU)(dbus.Int32(0))
        _, (_, _, children) = menu.get_dbus_method("GetLayout", MENU)(dbus.Int32(0), dbus.Int32(-1),
                                                                       dbus.Array([], signature="s"))
        items = []
        for child in children:
            number, properties, _ = child
            label = "-" if properties.get("type") == "separator" else str(properties.get("label", ""))
            items.append((int(number), label.replace("_", ""), dict(properties)))
        return items

    def click(self, menu, number):
        menu.get_dbus_method("Event", MENU)(dbus.Int32(number), "clicked", dbus.Int32(0, variant_level=1),
                                            dbus.UInt32(0))
