#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/Behaviors/EnemyBehaviorTypes.h"
#include "Game/Player/DownedState.h"
#include "Math/Vector2D.h"
#include "UI/PauseMenu.h"
#include "TeleportMenu.generated.h"

class AMinimapPainter;
class APlayerCharacter;
class ATeleport;
class UAkAudioEvent;
class UStaticMinimapIconSettings;

/**
 * The screen a pad with no fixed destination opens: the big map in Teleport mode with the
 * enabled pads listed (oldest enabled first). A focus moves between them by steps, pages, index
 * or panning the map; each move draws the path arc from the player to the focused pad,
 * highlights its icon and puts the map's objective point on it. Selecting teleports the player
 * there; closing without a choice cancels the pad's interaction. Without a painter the screen
 * still lists and browses, with no map work. Content draws the list and the cursor from the
 * projected positions and its three events.
 */
UCLASS(Blueprintable)
class QUILLARK_API UTeleportMenu : public UPauseMenu
{
	GENERATED_BODY()

public:
	UTeleportMenu();

	// Teleports the player to the focused pad, or refuses (the fail sound) when it is the
	// player's own pad or none.
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void SelectTeleport();
	UFUNCTION()
	void InputAction_Select();
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void FocusNextTeleport();
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void FocusPreviousTeleport();
	// The same place on the next page, or on the first page after the last.
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void FocusNextPageTeleport();
	// The same place on the previous page, or on the last page before the first (nothing when
	// the last page has no such place).
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void FocusPreviousPageTeleport();
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void SetFocusTeleportIndex(int32 Index);
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void SetZoomLevel(float NewZoomLevel);
	// The map's own pan and zoom controls on or off.
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void EnableMapControls();
	UFUNCTION(BlueprintCallable, Category = "Teleport")
	void DisableMapControls();
	// The focus goes to the listed pad nearest the map camera's line of sight.
	UFUNCTION()
	void MinimapPanned();
	UFUNCTION()
	void OnCancelLocalPlayerInteraction();
	UFUNCTION()
	void OnDownedStateChanged(EDownedState DownedState);

	UFUNCTION(BlueprintImplementableEvent, Category = "Teleport")
	void FocusTeleportChanged(int32 Index);
	UFUNCTION(BlueprintImplementableEvent, Category = "Teleport")
	void NewTeleportEnabled(ATeleport* Teleport, int32 Index);
	UFUNCTION(BlueprintImplementableEvent, Category = "Teleport")
	void SetCursorState(bool HasFocusItem);

	void SetActiveTeleport(ATeleport* Teleport) { ActivatedTeleport = Teleport; }
	void SetFocusTeleport(ATeleport* Teleport);

	const TArray<ATeleport*>& GetTeleports() const { return Teleports; }
	ATeleport* GetFocusTeleport() const { return FocusTeleport; }
	ATeleport* GetActivatedTeleport() const { return ActivatedTeleport; }
	FVector2D GetFocusTeleportProjectedPosition() const { return FocusTeleportProjectedPosition; }
	FVector2D GetActivatedTeleportProjectedPosition() const { return ActivatedTeleportProjectedPosition; }
	FVector GetCursorWorldLocation() const { return CursorWorldLocation; }

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeTickScreen(float DeltaTime, bool bTopmost) override;
	virtual void NativeDestroyScreen() override;

protected:
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	UAkAudioEvent* TeleportSound = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	UAkAudioEvent* TeleportFailSound = nullptr;
	// The map camera glides to the focused pad.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Teleport")
	bool bSnapCursor = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	bool bSetMinimapCameraTargetEnabled = true;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	float SnapSpeed = 10.f;
	// Seconds after a pan before the glide starts.
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	float SnapDelay = 0.03f;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	float DefaultZoom = 120.f;
	// The painter's zoom limits while the screen is open.
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	FMinMaxFloat ZoomBounds{-20.f, 500.f};
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	int32 MaxTeleports = 10;
	// The focused pad's icon look.
	UPROPERTY(EditDefaultsOnly, Category = "Teleport")
	UStaticMinimapIconSettings* FocusTeleportIconSettings = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Transient, Category = "Teleport")
	float ZoomLevel = 0.f;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Teleport")
	TArray<ATeleport*> Teleports;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Teleport")
	ATeleport* ActivatedTeleport = nullptr;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Teleport")
	ATeleport* FocusTeleport = nullptr;
	// Where the pads' icons show: (0, 0) top left to (1, 1) bottom right, (-2, -2) out of view.
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Teleport")
	FVector2D ActivatedTeleportProjectedPosition = FVector2D::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Transient, Category = "Teleport")
	FVector2D FocusTeleportProjectedPosition = FVector2D::ZeroVector;
	// Pads a page step moves by; below 1 counts as 1.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Teleport")
	int32 TeleportsPerPage = 10;

private:
	AMinimapPainter* Painter() const;
	APlayerCharacter* OwningPlayerCharacter() const;
	void ListEnabledTeleports();
	void AppendNewlyEnabledTeleports();
	void StartMap(AMinimapPainter& MapPainter, bool bFreshEntry);
	void GlideToFocus(AMinimapPainter& MapPainter, float DeltaTime);
	// The place the focus steps from, or INDEX_NONE when there is none.
	int32 FocusBaseIndex() const;
	void FocusIndexIfListed(int32 Index);
	void CloseScreen();
	void PostOnPlayer(UAkAudioEvent* Event) const;

	FVector2D SavedPainterZoomBounds = FVector2D::ZeroVector;
	bool bSavedPainterZoomBounds = false;
	FVector CursorWorldLocation = FVector::ZeroVector;
	float SnapTimer = 0.f;
	bool bTeleportSelected = false;
	int32 SavedActivatedVisibilityMode = -1;
	bool bMultiplayerAtEntry = false;
};
