#pragma once

// Which flag of a view-tab group an update reports to the server.
enum class TabUpdateType { selected, favorite };
