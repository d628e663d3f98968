/*
 * Two ImGui callbacks that count their runs: one checks the window it draws into, the other leaves
 * an ID and node open.
 */
#include "ZRNDebugTestDrawer.h"

#include <imgui.h>
#include <imgui_internal.h>

void UZRNDebugTestDrawer::DoImgui()
{
	++Calls;
	const ImGuiWindow* Window = ImGui::GetCurrentWindow();
	bInsideItsWindow = bInsideItsWindow && Window && FString(Window->Name) == GetName();
	ImGui::Text("calls: %d", Calls);
}

void UZRNDebugTestDrawer::DoUnbalancedImgui()
{
	++Calls;
	ImGui::PushID(Calls);
	ImGui::TreeNodeEx("left open", ImGuiTreeNodeFlags_DefaultOpen);
}
