#pragma once

#include "CoreMinimal.h"
#include "UI/TeleportMenu.h"
#include "DebugTeleportMenu.generated.h"

class UImage;
class UTextBlock;
class UVerticalBox;
class UWidget;

// Content's logic of the teleport map screen until content scripts exist: the arrow keys move the
// focus (right and down to the next pad, left and up to the previous one), the list names the
// offered pads with the focused one in its own colour, and the cursor sits on the focused pad's
// icon over the map image (hidden while the icon is out of view).
UCLASS(Blueprintable)
class QUILLARK_API UDebugTeleportMenu : public UTeleportMenu
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Teleport", meta = (BindWidgetOptional))
	UVerticalBox* TeleportList = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Teleport", meta = (BindWidgetOptional))
	UImage* PauseMap = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Teleport", meta = (BindWidgetOptional))
	UWidget* Cursor = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	FLinearColor EntryColor = FLinearColor(0.7f, 0.7f, 0.7f, 1.f);
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	FLinearColor FocusEntryColor = FLinearColor(0.4f, 0.9f, 1.f, 1.f);

	static void InstallContentLogic();

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeTickScreen(float DeltaTime, bool bTopmost) override;

	// The list's entries as shown, in list order.
	const TArray<UTextBlock*>& GetEntries() const { return Entries; }

private:
	UFUNCTION()
	void InputAction_Next();
	UFUNCTION()
	void InputAction_Previous();

	void ListenForStep(FName ActionName, FName Callback);
	// One entry a listed pad (the pool grows, never shrinks), the one at FocusIndex marked.
	void ShowList(int32 FocusIndex);
	void PlaceCursor();

	UPROPERTY(Transient)
	TArray<UTextBlock*> Entries;
};
