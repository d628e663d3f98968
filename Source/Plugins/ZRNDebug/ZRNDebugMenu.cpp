/*
 * Draws registered objects' debug windows whenever the ImGui host broadcasts a frame. An entry
 * holds either a function name, called by reflection, or a native drawing, and one object may have
 * both kinds. Objects are held weakly, so registering does not keep them alive. Both kinds end in
 * DrawInWindow, which opens the window and restores ImGui's stacks after the call.
 */
#include "ZRNDebugMenu.h"

#include "ImGuiHost.h"
#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/Object.h"

#include <imgui.h>

namespace
{
	FZRNDebugMenu* GZRNDebugMenuInstance = nullptr;

	// The host outlives this library: the menu's binding must go before the code does.
	struct FZRNDebugMenuUnloadGuard
	{
		// Deleting the menu runs its destructor, which takes the raw binding off the host; if the
		// menu was never made, deleting null does nothing.
		~FZRNDebugMenuUnloadGuard() { delete GZRNDebugMenuInstance; }
	} GZRNDebugMenuUnloadGuard;
}

FZRNDebugMenu& FZRNDebugMenu::Get()
{
	if (GZRNDebugMenuInstance == nullptr)
	{
		GZRNDebugMenuInstance = new FZRNDebugMenu();
	}
	return *GZRNDebugMenuInstance;
}

FZRNDebugMenu::FZRNDebugMenu()
{
	DrawHandle = FImGuiHost::Get().OnDraw().AddRaw(this, &FZRNDebugMenu::DrawImgui);
}

FZRNDebugMenu::~FZRNDebugMenu()
{
	FImGuiHost::Get().OnDraw().Remove(DrawHandle);
}

bool FZRNDebugMenu::RegisterImguiFunction(UObject* Object, FName FunctionName)
{
	UFunction* const Function = Object ? Object->FindFunction(FunctionName) : nullptr;
	// The call passes no parameter block, so the function must need none; NumParms counts a return
	// value as well.
	if (Function == nullptr || Function->NumParms != 0)
	{
		return false;
	}
	if (!Entries.ContainsByPredicate([Object, FunctionName](const FEntry& Entry) { return Entry.Object.Get() == Object && Entry.FunctionName == FunctionName; }))
	{
		Entries.Add({Object, FunctionName, nullptr});
	}
	return true;
}

bool FZRNDebugMenu::RegisterImguiDraw(UObject* Object, TFunction<void()> Draw)
{
	if (Object == nullptr || !Draw)
	{
		return false;
	}
	TSharedPtr<TFunction<void()>> Shared = MakeShared<TFunction<void()>>(MoveTemp(Draw));
	for (FEntry& Entry : Entries)
	{
		// Only a native entry is replaced; one registered by function name for the same object
		// stays.
		if (Entry.Object.Get() == Object && Entry.Draw.IsValid())
		{
			Entry.Draw = Shared;
			return true;
		}
	}
	Entries.Add({Object, NAME_None, Shared});
	return true;
}

void FZRNDebugMenu::UnregisterImgui(const UObject* Object)
{
	// Removes both kinds of entry for the object.
	Entries.RemoveAll([Object](const FEntry& Entry) { return Entry.Object.Get() == Object; });
}

bool FZRNDebugMenu::IsRegistered(const UObject* Object) const
{
	// The null test matters because an entry whose object is gone also resolves to null and would
	// match.
	return Object && Entries.ContainsByPredicate([Object](const FEntry& Entry) { return Entry.Object.Get() == Object; });
}

void FZRNDebugMenu::DrawImgui()
{
	if (!FImGuiHost::IsDrawing())
	{
		return;
	}
	Entries.RemoveAll([](const FEntry& Entry) { return !Entry.Object.IsValid(); });
	// A call may register or unregister entries: walk a copy.
	const TArray<FEntry> Drawn = Entries;
	// An entry unregistered during this walk is still drawn this frame if its object lives; one
	// added now waits for the next frame.
	for (const FEntry& Entry : Drawn)
	{
		// Resolved at each step, since an earlier call may have destroyed the object.
		UObject* const Object = Entry.Object.Get();
		if (Object != nullptr && Entry.Draw.IsValid())
		{
			const TSharedPtr<TFunction<void()>> Draw = Entry.Draw;
			DrawInWindow(Object, Object->GetName() + TEXT("::OnDrawDeveloperGUI"), [&Draw]() { (*Draw)(); });
			continue;
		}
		UFunction* const Function = Object ? Object->FindFunction(Entry.FunctionName) : nullptr;
		if (Function)
		{
			DrawEntry(Object, Function);
		}
	}
}

void FZRNDebugMenu::DrawEntry(UObject* Object, UFunction* Function)
{
	DrawInWindow(Object, FString::Printf(TEXT("%s::%s"), *Object->GetName(), *Function->GetName()), [Object, Function]() { Object->ProcessEvent(Function, nullptr); });
}

void FZRNDebugMenu::DrawInWindow(UObject* Object, const FString& What, TFunctionRef<void()> Draw)
{
	const FString Title = Object->GetName();
	const bool bOpen = ImGui::Begin(*Title);
	if (bOpen)
	{
		// Saved after Begin, so the restore returns to the state inside this window and leaves the
		// window itself for End.
		const FImGuiHost::FStackState Saved = FImGuiHost::SaveStackState();
		Draw();
		FImGuiHost::Get().RestoreStackState(Saved, What);
	}
	// ImGui requires End even when Begin returned false.
	ImGui::End();
}
