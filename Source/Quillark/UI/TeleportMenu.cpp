/*
 * Drives a map screen on which the player picks a pad to teleport to. Entering lists the enabled
 * pads, sets up the minimap painter and starts the focus on ActivatedTeleport, the pad being used,
 * which has to be set by then. Panning and stepping both move the focus through SetFocusTeleport,
 * while each tick can glide the camera towards it and refreshes the projected icon positions.
 * Selecting teleports the player and closes the screen. NativeDestroyScreen then puts back the
 * saved map state and cancels the teleport if none was chosen.
 */
#include "UI/TeleportMenu.h"

#include "AkGameplayStatics.h"
#include "CorvainGameState.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Pickups/Teleport.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"
#include "Math/NumericLimits.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "UI/Map/StaticMinimapIconSettings.h"

namespace
{
	const FName SelectAction(TEXT("MenuSelect"));

	// Gives the world origin for a missing actor or one without a root, so callers need no check
	// of their own.
	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = IsValid(Actor) ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

UTeleportMenu::UTeleportMenu()
{
	bPauseGame = true;
}

AMinimapPainter* UTeleportMenu::Painter() const
{
	AMinimapPainter* MapPainter = AMinimapPainter::GetMinimapPainter(this);
	return IsValid(MapPainter) ? MapPainter : nullptr;
}

APlayerCharacter* UTeleportMenu::OwningPlayerCharacter() const
{
	return Cast<APlayerCharacter>(GetOwningPlayerPawn());
}

void UTeleportMenu::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	// Only a fresh entry saves the icon's mode: a later one would read back TemporaryNotVisible
	// and lose the original.
	if (bFreshEntry)
	{
		bMultiplayerAtEntry = UCorvainMultiplayerStatics::IsMultiplayer(this);
		// The player's own pad leaves the map while the screen is open.
		if (IsValid(ActivatedTeleport) && IsValid(ActivatedTeleport->MinimapObject))
		{
			SavedActivatedVisibilityMode = static_cast<int32>(ActivatedTeleport->MinimapObject->VisibilityUpdateMode);
			ActivatedTeleport->MinimapObject->VisibilityUpdateMode = EMinimapIconVisibilitySetting::TemporaryNotVisible;
		}
	}
	bTeleportSelected = false;
	// Starts just past the delay, so that GlideToFocus, which waits while the timer is at or below
	// SnapDelay, moves from the first tick.
	SnapTimer = SnapDelay + 0.0001f;
	ListEnabledTeleports();
	// With a focus kept from an earlier entry, cursor, map set-up and zoom stay as they were. The
	// first focus is assigned directly, so it draws no path, overrides no icon and sends no
	// FocusTeleportChanged.
	if (FocusTeleport == nullptr)
	{
		FocusTeleport = ActivatedTeleport;
		CursorWorldLocation = RootLocation(FocusTeleport);
		if (AMinimapPainter* MapPainter = Painter())
		{
			StartMap(*MapPainter, bFreshEntry);
		}
		ZoomLevel = DefaultZoom;
		if (AMinimapPainter* MapPainter = Painter())
		{
			MapPainter->SetZoomDistance(ZoomLevel);
		}
	}
	if (APlayerCharacter* Player = OwningPlayerCharacter())
	{
		// The unique form keeps a repeated entry from binding the same handler twice; the other
		// bindings here use it for the same reason.
		Player->OnSimpleDownedStateChanged.AddUniqueDynamic(this, &UTeleportMenu::OnDownedStateChanged);
	}
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->OnCancelLocalPlayerInteraction.AddUniqueDynamic(this, &UTeleportMenu::OnCancelLocalPlayerInteraction);
	}
	FOnInputAction Select;
	// Bound by name, so the handler must remain a UFUNCTION called exactly this; a rename would
	// not be caught by the compiler.
	Select.BindUFunction(this, TEXT("InputAction_Select"));
	ListenBetterForInputAction(SelectAction, IE_Pressed, false, true, Select);
	Super::NativeEnterScreen(Entry, bFreshEntry);
}

void UTeleportMenu::ListEnabledTeleports()
{
	Teleports.Reset();
	UProgressManager* Progress = UProgressManager::Get(this);
	if (Progress == nullptr)
	{
		return;
	}
	for (ATeleport* Teleport : Progress->GetEnabledTeleports())
	{
		// The cap applies before the sort, in the progress manager's order. With a cap of 2 and
		// time stamps 30, 10 and 20, the list holds 10 and 30.
		if (Teleports.Num() >= MaxTeleports)
		{
			break;
		}
		if (IsValid(Teleport))
		{
			Teleports.Add(Teleport);
		}
	}
	// The array sorts pointers by dereferencing them, so invalid pads must have been left out
	// above. Equal stamps keep their order.
	Teleports.StableSort([](const ATeleport& A, const ATeleport& B) { return A.EnableTimeStamp < B.EnableTimeStamp; });
}

void UTeleportMenu::StartMap(AMinimapPainter& MapPainter, bool bFreshEntry)
{
	MapPainter.SetMinimapMode(EMinimapMode::Teleport);
	MapPainter.SetObjectivePoint(IsValid(FocusTeleport) ? RootLocation(FocusTeleport) : FVector::ZeroVector);
	if (bSetMinimapCameraTargetEnabled)
	{
		MapPainter.SetMinimapFocusWorldLocation(CursorWorldLocation);
	}
	if (bFreshEntry)
	{
		// Must precede the assignment of ZoomBounds below and happen on fresh entry only, or the
		// menu's own bounds would be saved as the painter's.
		SavedPainterZoomBounds = MapPainter.GetZoomBounds();
		bSavedPainterZoomBounds = true;
		DisableMapControls();
	}
	MapPainter.ZoomBounds = FVector2D(ZoomBounds.Min, ZoomBounds.Max);
	MapPainter.MinimapPanned.AddUniqueDynamic(this, &UTeleportMenu::MinimapPanned);
}

void UTeleportMenu::NativeTickScreen(float DeltaTime, bool bTopmost)
{
	// Pads are looked for again only if the session was multiplayer at entry, and only while this
	// screen is on top.
	if (bTopmost && bMultiplayerAtEntry)
	{
		AppendNewlyEnabledTeleports();
	}
	if (AMinimapPainter* MapPainter = Painter())
	{
		if (bSnapCursor && IsValid(FocusTeleport) && bSetMinimapCameraTargetEnabled)
		{
			GlideToFocus(*MapPainter, DeltaTime);
		}
		// Projected after the glide has set this tick's camera focus.
		if (IsValid(ActivatedTeleport))
		{
			ActivatedTeleportProjectedPosition = MapPainter->ProjectActorIconToScreen(ActivatedTeleport);
		}
		if (IsValid(FocusTeleport))
		{
			FocusTeleportProjectedPosition = MapPainter->ProjectActorIconToScreen(FocusTeleport);
		}
	}
	Super::NativeTickScreen(DeltaTime, bTopmost);
}

void UTeleportMenu::AppendNewlyEnabledTeleports()
{
	UProgressManager* Progress = UProgressManager::Get(this);
	if (Progress == nullptr)
	{
		return;
	}
	for (ATeleport* Teleport : Progress->GetEnabledTeleports())
	{
		if (Teleports.Num() >= MaxTeleports)
		{
			return;
		}
		if (IsValid(Teleport) && !Teleports.Contains(Teleport))
		{
			// New pads go to the end without another sort, so the indices of those already listed
			// do not shift. Add returns the index handed on with the pad.
			NewTeleportEnabled(Teleport, Teleports.Add(Teleport));
		}
	}
}

void UTeleportMenu::GlideToFocus(AMinimapPainter& MapPainter, float DeltaTime)
{
	// Counts the time since the last pan, which sets the timer to zero, so the camera stays where
	// the player put it until the delay has passed.
	SnapTimer += DeltaTime;
	if (SnapTimer <= SnapDelay)
	{
		return;
	}
	// Covers a share of the remaining way, DeltaTime times SnapSpeed, at most all of it. With 0.02
	// s, speed 5 and 100 units left, the step is 10 units, so the glide slows as it nears the pad.
	CursorWorldLocation = FMath::VInterpTo(CursorWorldLocation, RootLocation(FocusTeleport), DeltaTime, SnapSpeed);
	MapPainter.SetMinimapFocusWorldLocation(CursorWorldLocation);
	SetCursorState(true);
}

void UTeleportMenu::MinimapPanned()
{
	AMinimapPainter* MapPainter = Painter();
	if (MapPainter == nullptr || !MapPainter->bAllowMapPanning)
	{
		return;
	}
	SnapTimer = 0.f;
	CursorWorldLocation = MapPainter->GetCameraFocusWorldLocation();
	// Only the distance across the line of sight counts, as the map shows it. For an offset of (3,
	// 4, 10) and a sight of (0, 0, -1), the part along the sight is (0, 0, 10), leaving (3, 4, 0)
	// and a squared distance of 25.
	const FVector Sight = MapPainter->GetMinimapRotation().Vector();
	ATeleport* Nearest = nullptr;
	float Best = MAX_flt;
	for (ATeleport* Teleport : Teleports)
	{
		// Panning never picks the pad being used; stepping through the list can.
		if (Teleport == ActivatedTeleport || !IsValid(Teleport))
		{
			continue;
		}
		const FVector Offset = RootLocation(Teleport) - CursorWorldLocation;
		const float Distance = (Offset - Sight * FVector::DotProduct(Offset, Sight)).SizeSquared();
		// Strictly nearer: on ties the earlier pad stays.
		if (Distance < Best && Distance < MAX_flt)
		{
			Best = Distance;
			Nearest = Teleport;
		}
	}
	// Nearest is null when no other pad is listed, and the focus is then cleared.
	if (Nearest != FocusTeleport)
	{
		SetFocusTeleport(Nearest);
	}
	SetCursorState(false);
}

void UTeleportMenu::SetFocusTeleport(ATeleport* Teleport)
{
	if (Teleport == FocusTeleport)
	{
		return;
	}
	// The old pad's icon has to be reset before FocusTeleport is overwritten, as it is reached
	// through that field.
	if (IsValid(FocusTeleport) && IsValid(FocusTeleport->MinimapObject))
	{
		FocusTeleport->MinimapObject->DisableIconOverride();
	}
	// Lets the tick glide the camera from here on, even if it was switched off when the screen
	// opened.
	bSetMinimapCameraTargetEnabled = true;
	FocusTeleport = Teleport;
	AMinimapPainter* MapPainter = Painter();
	// Losing the focus clears the path and the objective point but sends no FocusTeleportChanged.
	if (!IsValid(Teleport))
	{
		if (MapPainter != nullptr)
		{
			MapPainter->HidePathHighlight();
			MapPainter->SetObjectivePoint(FVector::ZeroVector);
		}
		return;
	}
	if (MapPainter != nullptr)
	{
		MapPainter->SetObjectivePoint(RootLocation(Teleport));
		const APawn* Pawn = GetOwningPlayerPawn();
		// Without a pawn, or with the focus on the pad being used, there is no path to draw, and
		// the icon keeps its normal look.
		if (Teleport == ActivatedTeleport || Pawn == nullptr)
		{
			MapPainter->HidePathHighlight();
		}
		else
		{
			MapPainter->ShowPathHighlight(Pawn->GetActorLocation(), RootLocation(Teleport));
			if (IsValid(FocusTeleportIconSettings) && IsValid(Teleport->MinimapObject))
			{
				Teleport->MinimapObject->SetOverrideIconSettings(FocusTeleportIconSettings->Settings);
			}
		}
	}
	FocusTeleportChanged(Teleports.Find(Teleport));
}

// Gives the list position that stepping starts from, falling back on the pad being used once the
// focus is gone. On INDEX_NONE the stepping methods leave the focus alone.
int32 UTeleportMenu::FocusBaseIndex() const
{
	// A live focus that is not listed, like an own pad that is not, gives no place to step from.
	const ATeleport* Base = IsValid(FocusTeleport) ? FocusTeleport : ActivatedTeleport;
	return Base != nullptr ? Teleports.Find(const_cast<ATeleport*>(Base)) : INDEX_NONE;
}

void UTeleportMenu::FocusIndexIfListed(int32 Index)
{
	if (Teleports.IsValidIndex(Index))
	{
		SetFocusTeleport(Teleports[Index]);
	}
}

void UTeleportMenu::FocusNextTeleport()
{
	const int32 Base = FocusBaseIndex();
	if (Base != INDEX_NONE)
	{
		// A found base means the list is not empty, so the modulo never divides by zero. The last
		// pad steps on to the first.
		FocusIndexIfListed((Base + 1) % Teleports.Num());
	}
}

void UTeleportMenu::FocusPreviousTeleport()
{
	const int32 Base = FocusBaseIndex();
	if (Base != INDEX_NONE)
	{
		FocusIndexIfListed(Base > 0 ? Base - 1 : Teleports.Num() - 1);
	}
}

void UTeleportMenu::FocusNextPageTeleport()
{
	const int32 Base = FocusBaseIndex();
	// At least 1, because the page size is used as a divisor below.
	const int32 Page = FMath::Max(TeleportsPerPage, 1);
	if (Base != INDEX_NONE)
	{
		const int32 Next = Base + Page;
		// Past the end it wraps to the same place on the first page. With 10 pads and pages of 4,
		// index 5 goes to 9, while 6 would reach 10 and goes to 6 % 4 = 2.
		FocusIndexIfListed(Next > Teleports.Num() - 1 ? Base % Page : Next);
	}
}

void UTeleportMenu::FocusPreviousPageTeleport()
{
	const int32 Base = FocusBaseIndex();
	const int32 Page = FMath::Max(TeleportsPerPage, 1);
	if (Base != INDEX_NONE)
	{
		const int32 Previous = Base - Page;
		FocusIndexIfListed(Previous < 0 ? Base + Teleports.Num() - Teleports.Num() % Page : Previous);
	}
}

void UTeleportMenu::SetFocusTeleportIndex(int32 Index)
{
	FocusIndexIfListed(Index);
}

void UTeleportMenu::SetZoomLevel(float NewZoomLevel)
{
	ZoomLevel = NewZoomLevel;
	if (AMinimapPainter* MapPainter = Painter())
	{
		MapPainter->SetZoomDistance(ZoomLevel);
	}
}

// StartMap turns the painter's input off on a fresh entry; this turns it on again for the owning
// player.
void UTeleportMenu::EnableMapControls()
{
	AMinimapPainter* MapPainter = Painter();
	if (MapPainter != nullptr && GetOwningPlayer() != nullptr)
	{
		MapPainter->EnableInput(GetOwningPlayer());
	}
}

void UTeleportMenu::DisableMapControls()
{
	AMinimapPainter* MapPainter = Painter();
	if (MapPainter != nullptr && GetOwningPlayer() != nullptr)
	{
		MapPainter->DisableInput(GetOwningPlayer());
	}
}

void UTeleportMenu::InputAction_Select()
{
	SelectTeleport();
}

void UTeleportMenu::SelectTeleport()
{
	APlayerCharacter* Player = OwningPlayerCharacter();
	if (Player == nullptr)
	{
		return;
	}
	// Choosing the pad being used, or having lost either pad, plays the fail sound and leaves the
	// screen open.
	if (IsValid(FocusTeleport) && FocusTeleport != ActivatedTeleport && IsValid(ActivatedTeleport))
	{
		// Set before the screen closes, because NativeDestroyScreen cancels the teleport when this
		// is false.
		bTeleportSelected = true;
		ActivatedTeleport->TeleportPlayer(FocusTeleport, Player);
		PostOnPlayer(TeleportSound);
		CloseScreen();
		return;
	}
	PostOnPlayer(TeleportFailSound);
}

void UTeleportMenu::PostOnPlayer(UAkAudioEvent* Event) const
{
	if (Event != nullptr)
	{
		UAkGameplayStatics::PostEvent(Event, OwningPlayerCharacter());
	}
}

void UTeleportMenu::OnCancelLocalPlayerInteraction()
{
	CloseScreen();
}

void UTeleportMenu::OnDownedStateChanged(EDownedState DownedState)
{
	// Other downed states leave the screen open.
	if (DownedState == EDownedState::Collapsing)
	{
		CloseScreen();
	}
}

void UTeleportMenu::CloseScreen()
{
	PopScreenUntilName(NAME_None, 0);
}

void UTeleportMenu::NativeDestroyScreen()
{
	if (AMinimapPainter* MapPainter = Painter())
	{
		// Without saved bounds the painter keeps those it has, since there is nothing to put back.
		if (bSavedPainterZoomBounds)
		{
			MapPainter->ZoomBounds = SavedPainterZoomBounds;
		}
		MapPainter->SetMinimapMode(EMinimapMode::Game);
		MapPainter->SetObjectivePoint(FVector::ZeroVector);
		MapPainter->MinimapPanned.RemoveDynamic(this, &UTeleportMenu::MinimapPanned);
		MapPainter->HidePathHighlight();
	}
	if (IsValid(FocusTeleport) && IsValid(FocusTeleport->MinimapObject))
	{
		FocusTeleport->MinimapObject->DisableIconOverride();
	}
	if (IsValid(ActivatedTeleport))
	{
		// A negative value means no mode was saved, so the icon is left as it is.
		if (SavedActivatedVisibilityMode >= 0 && IsValid(ActivatedTeleport->MinimapObject))
		{
			ActivatedTeleport->MinimapObject->VisibilityUpdateMode = static_cast<EMinimapIconVisibilitySetting>(SavedActivatedVisibilityMode);
		}
		APlayerCharacter* Player = OwningPlayerCharacter();
		if (!bTeleportSelected && Player != nullptr)
		{
			ActivatedTeleport->CancelTeleportPlayer(Player);
		}
	}
	if (ACorvainGameState* GameState = ACorvainGameState::Get(this))
	{
		GameState->OnCancelLocalPlayerInteraction.RemoveDynamic(this, &UTeleportMenu::OnCancelLocalPlayerInteraction);
	}
	// Cleared only now, as the steps above still need both pads. The empty focus also makes a
	// later entry set up the map again.
	Teleports.Empty();
	FocusTeleport = nullptr;
	ActivatedTeleport = nullptr;
	Super::NativeDestroyScreen();
}
