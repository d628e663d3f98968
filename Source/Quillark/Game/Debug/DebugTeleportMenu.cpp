/*
 * Shows the offered teleports as a text list and keeps a cursor over the focused one on the map
 * image. Input steps go to the base class's focus methods; the two script overrides redraw the
 * list, while the cursor is placed again on each tick. The drawing methods return early when the
 * list or the cursor is not bound.
 */
#include "Game/Debug/DebugTeleportMenu.h"

#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Game/LevelObjects/Teleport.h"

namespace
{
	// ProjectActorIconToScreen's answer for an icon out of view.
	constexpr float OutOfView = -2.f;
	const FName NextActions[] = {TEXT("MenuNavigateRight"), TEXT("MenuNavigateDown")};
	const FName PreviousActions[] = {TEXT("MenuNavigateLeft"), TEXT("MenuNavigateUp")};
}

void UDebugTeleportMenu::InstallContentLogic()
{
	UClass* Class = StaticClass();
	Class->SetScriptOverride(TEXT("FocusTeleportChanged"), [](UObject* Self, void* Params) {
		// The event's parameter block is read as an int32, the focus index, so this depends on the
		// index being its first parameter.
		static_cast<UDebugTeleportMenu*>(Self)->ShowList(*static_cast<const int32*>(Params));
	});
	Class->SetScriptOverride(TEXT("NewTeleportEnabled"), [](UObject* Self, void*) {
		UDebugTeleportMenu* Menu = static_cast<UDebugTeleportMenu*>(Self);
		// Find gives INDEX_NONE when the focused teleport is not in the list, and then no entry
		// takes the focus colour.
		Menu->ShowList(Menu->GetTeleports().Find(Menu->GetFocusTeleport()));
	});
}

void UDebugTeleportMenu::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	Super::NativeEnterScreen(Entry, bFreshEntry);
	for (const FName& Action : NextActions)
	{
		ListenForStep(Action, TEXT("InputAction_Next"));
	}
	for (const FName& Action : PreviousActions)
	{
		ListenForStep(Action, TEXT("InputAction_Previous"));
	}
	ShowList(GetTeleports().Find(GetFocusTeleport()));
}

void UDebugTeleportMenu::ListenForStep(FName ActionName, FName Callback)
{
	FOnInputAction Step;
	// Binding goes by name, so the callbacks must stay UFUNCTIONs with exactly the names passed
	// in.
	Step.BindUFunction(this, Callback);
	ListenBetterForInputAction(ActionName, IE_Pressed, true, true, Step);
}

void UDebugTeleportMenu::InputAction_Next()
{
	FocusNextTeleport();
}

void UDebugTeleportMenu::InputAction_Previous()
{
	FocusPreviousTeleport();
}

void UDebugTeleportMenu::NativeTickScreen(float DeltaTime, bool bTopmost)
{
	Super::NativeTickScreen(DeltaTime, bTopmost);
	PlaceCursor();
}

void UDebugTeleportMenu::ShowList(int32 FocusIndex)
{
	if (!IsValid(TeleportList))
	{
		return;
	}
	const TArray<ATeleport*>& Listed = GetTeleports();
	// With 3 entries and 5 teleports, two text blocks are added; with 5 entries and 3 teleports,
	// the loop below collapses the last two.
	while (Entries.Num() < Listed.Num())
	{
		UTextBlock* Entry = NewObject<UTextBlock>(this);
		TeleportList->AddChildToVerticalBox(Entry);
		Entries.Add(Entry);
	}
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		UTextBlock* Entry = Entries[Index];
		const bool bListed = Listed.IsValidIndex(Index) && IsValid(Listed[Index]);
		Entry->SetVisibility(bListed ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
		if (bListed)
		{
			Entry->SetText(FText::FromString(Listed[Index]->GetName()));
			Entry->SetColorAndOpacity(FSlateColor(Index == FocusIndex ? FocusEntryColor : EntryColor));
		}
	}
}

void UDebugTeleportMenu::PlaceCursor()
{
	UCanvasPanelSlot* CursorSlot = IsValid(Cursor) ? Cast<UCanvasPanelSlot>(Cursor->Slot) : nullptr;
	UCanvasPanelSlot* MapSlot = IsValid(PauseMap) ? Cast<UCanvasPanelSlot>(PauseMap->Slot) : nullptr;
	if (CursorSlot == nullptr)
	{
		return;
	}
	// With the map at (100, 50) and sized (800, 400), a projection of (0.5, 0.25) puts the cursor
	// at (500, 150).
	const FVector2D Projected = GetFocusTeleportProjectedPosition();
	const bool bShown = MapSlot != nullptr && IsValid(GetFocusTeleport()) && Projected.X != OutOfView;
	Cursor->SetVisibility(bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	if (bShown)
	{
		// The map image shows the whole pause view: (0, 0) its top left, (1, 1) its bottom right.
		CursorSlot->SetPosition(MapSlot->GetPosition() + Projected * MapSlot->GetSize());
	}
}
