// The painter's services for its icons and the map screens: the mode switch and the big-map
// view count, the objective point, the camera's focus, projecting an icon to the pause map, the
// path arc, and the compass headings and off-screen objective markers.
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/SpringArmComponent.h"
#include "Kismet/KismetMaterialLibrary.h"
#include "UI/Map/MinimapCompassIcon.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"

namespace
{
	// The game minimap's picture is 1.7 times wider than high: its top and bottom edges.
	constexpr float CompassVerticalLimit = 0.5882353f;
	constexpr float DegreesPerRadian = 57.295776f;
	const FName PathDirectionParameter(TEXT("PathDirection"));

	// Clip coordinates of a world point seen from Eye turned by Rotation, as the render pass
	// draws it.
	FVector4 ToClip(const FVector& Point, const FVector& Eye, const FRotator& Rotation, const FMatrix& Projection)
	{
		// MakeViewProjection is given no eye position, so the move to the eye is done here by
		// subtraction. W stays undivided: callers read its sign to tell front from behind.
		return AMinimapPainter::MakeViewProjection(Rotation, Projection).TransformPosition(Point - Eye);
	}

	FVector RootLocation(const AActor* Actor)
	{
		const USceneComponent* Root = Actor != nullptr ? Actor->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
}

// Setting the current mode again does nothing, not even the broadcast. Going from Game to a big
// map takes one view and returning gives it back, so bWasBigMap must be read before MinimapMode
// changes.
void AMinimapPainter::SetMinimapMode(EMinimapMode NewMode)
{
	if (NewMode == MinimapMode)
	{
		return;
	}
	const bool bWasBigMap = MinimapMode != EMinimapMode::Game;
	if (NewMode == EMinimapMode::Game)
	{
		ReleasePauseMapView();
		if (IsValid(SpringArmComponent))
		{
			SpringArmComponent->TargetArmLength = ClampToZoomBounds(DefaultZoomMiniMap * DefaultZoomMiniMapMultiplier);
		}
		SetPainterInputFromPlayer(false);
	}
	else
	{
		// One view for the whole stay on the big maps, however often it changes between them.
		if (!bWasBigMap)
		{
			AddPauseMapView();
		}
		if (IsValid(SpringArmComponent))
		{
			SpringArmComponent->TargetArmLength = ClampToZoomBounds(DefaultZoomPauseMap);
		}
		bAllowMapPanning = true;
		SetPainterInputFromPlayer(true);
	}
	// Set before the hidden rooms are applied, as ApplyForcedHiddenRooms reads it. A deferred run
	// carries no mode with it and uses the one current when it fires.
	MinimapMode = NewMode;
	if (!DeferWhileGenerating([](AMinimapPainter& Painter) { Painter.ApplyForcedHiddenRooms(); }))
	{
		ApplyForcedHiddenRooms();
	}
	OnMapModeChanged.Broadcast(NewMode);
}

void AMinimapPainter::SetMinimapUpdateToggle(bool bToggled)
{
	if (bToggled == bMinimapUpdateToggled)
	{
		return;
	}
	bMinimapUpdateToggled = bToggled;
	// The toggle holds a view of its own: it releases only the one it added.
	if (bToggled && !bToggleHoldsPauseMapView)
	{
		bToggleHoldsPauseMapView = true;
		AddPauseMapView();
	}
	else if (!bToggled && bToggleHoldsPauseMapView)
	{
		bToggleHoldsPauseMapView = false;
		ReleasePauseMapView();
	}
}

// The open big map and the update toggle share this count. With both on it is 2, and ending one
// leaves 1, so no room is reported as left until the other ends too.
void AMinimapPainter::AddPauseMapView()
{
	++PauseMapOpenCount;
	if (PauseMapOpenCount >= 1 && bHilightActiveRoomInPauseMapOnly)
	{
		TellPlayersRooms(true);
	}
}

void AMinimapPainter::ReleasePauseMapView()
{
	// Held at zero, so a release without a matching add cannot make the next add come out below 1
	// and go unreported.
	PauseMapOpenCount = FMath::Max(PauseMapOpenCount - 1, 0);
	if (PauseMapOpenCount <= 0 && bHilightActiveRoomInPauseMapOnly)
	{
		TellPlayersRooms(false);
	}
}

// Room -1 stands for none. For a player in room 7, entering is told as a move from -1 to 7 and
// leaving as one from 7 to -1; players without a recorded room are skipped.
void AMinimapPainter::TellPlayersRooms(bool bEntered)
{
	UProgressManager* Progress = UProgressManager::Get(this);
	UWorld* World = GetWorld();
	if (!IsValid(Progress) || World == nullptr)
	{
		return;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		const APlayerController* Controller = It->Get();
		APlayerState* PlayerState = IsValid(Controller) ? Controller->PlayerState : nullptr;
		if (!IsValid(PlayerState))
		{
			continue;
		}
		if (const int32* Room = Progress->PlayerIdToRoomIndex.Find(PlayerState->GetPlayerId()))
		{
			ActiveRoomChanged(PlayerState, bEntered ? *Room : -1, bEntered ? -1 : *Room);
		}
	}
}

void AMinimapPainter::SetObjectivePoint(FVector WorldLocation)
{
	// A zero location bypasses the mapping and stays exactly zero.
	ObjectivePoint = WorldLocation.IsZero() ? FVector::ZeroVector : MapWorldToMinimap3d(WorldLocation);
}

FVector AMinimapPainter::GetCameraFocusWorldLocation() const
{
	return IsValid(SpringArmComponent) ? MinimapToWorld(SpringArmComponent->GetRelativeLocation()) : FVector::ZeroVector;
}

// Gives a position from 0 to 1 with Y running down, so clip (0.5, 0.5) becomes (0.75, 0.25). The
// value (-2, -2) lies outside that range and stands for each failure: no icon, no view, behind the
// eye or off the picture.
FVector2D AMinimapPainter::ProjectActorIconToScreen(AActor* Actor) const
{
	const FVector2D OffScreen(-2.f, -2.f);
	const UMinimapObject* Object = IsValid(Actor) ? Actor->FindComponentByClass<UMinimapObject>() : nullptr;
	if (Object == nullptr || !IsValid(Object->IconActor) || !IsValid(SpringArmComponent) || !IsValid(PauseViewTransform))
	{
		return OffScreen;
	}
	const FRotator Rotation = SpringArmComponent->GetComponentQuat().Rotator();
	const FVector4 Clip = ToClip(RootLocation(Object->IconActor), PauseViewTransform->GetComponentLocation(), Rotation, RenderTargetProjectionPause);
	// Written as a negated test so that NaN is turned away before the division, along with zero
	// and negative W.
	if (!(Clip.W > 0.f))
	{
		return OffScreen;
	}
	const float X = Clip.X / Clip.W;
	const float Y = Clip.Y / Clip.W;
	if (X < -1.f || X > 1.f || Y < -1.f || Y > 1.f)
	{
		return OffScreen;
	}
	return FVector2D((X + 1.f) / 2.f, (1.f - Y) / 2.f);
}

void AMinimapPainter::ShowPathHighlight(FVector From, FVector To)
{
	if (!IsValid(PathHighlightComponent))
	{
		return;
	}
	PathHighlightComponent->SetVisibility(true);
	const FVector Span = To - From;
	const float Distance = Span.Size();
	if (Distance < 1e-4f)
	{
		HidePathHighlight();
		return;
	}
	// The rise T - T * T peaks at 0.25 halfway, so the factor 4 makes the top of the arc the
	// square root of the distance times PathHighlightHeightMult: over 10000 units with a
	// multiplier of 1 the middle lifts by 100.
	const float Height = FMath::Sqrt(Distance) * 4.f * PathHighlightHeightMult;
	// Rounded to whole steps, so the dots land on both ends and the spacing gives way: 1000 units
	// at 300 apart make 3 steps and 4 dots, about 333 apart. With zero steps a single dot stands
	// at From.
	const int32 Steps = PathHighlightWorldDistBetweenDots > 0.f ? FMath::FloorToInt(Distance / PathHighlightWorldDistBetweenDots + 0.5f) : 0;
	const FVector DotScale(PathHighlightDotSize);
	for (int32 Dot = 0; Dot <= Steps; ++Dot)
	{
		const float T = Steps > 0 ? static_cast<float>(Dot) / Steps : 0.f;
		FVector Point = From + Span * T;
		Point.Z += (T - T * T) * Height;
		const FTransform Transform(FQuat::Identity, MapWorldToMinimap3d(Point), DotScale);
		if (Dot < PathHighlightComponent->GetInstanceCount())
		{
			// Instances are reused by index, and the render state is marked dirty at the last dot
			// alone instead of once per dot.
			PathHighlightComponent->UpdateInstanceTransform(Dot, Transform, false, Dot == Steps, false);
		}
		else
		{
			PathHighlightComponent->AddInstance(Transform);
		}
	}
	// Dots left from a longer path are taken off the end, so the indexes of the others do not
	// shift.
	while (PathHighlightComponent->GetInstanceCount() > Steps + 1)
	{
		PathHighlightComponent->RemoveInstance(PathHighlightComponent->GetInstanceCount() - 1);
	}
	if (IsValid(PathHighlightParameterCollection))
	{
		const FVector Direction = Span.GetSafeNormal();
		UKismetMaterialLibrary::SetVectorParameterValue(this, PathHighlightParameterCollection, PathDirectionParameter, FLinearColor(Direction.X, Direction.Y, Direction.Z, 1.f));
	}
}

void AMinimapPainter::HidePathHighlight()
{
	if (IsValid(PathHighlightComponent))
	{
		PathHighlightComponent->ClearInstances();
		PathHighlightComponent->SetVisibility(false);
	}
}

TArray<FMinimapCompassIcon> AMinimapPainter::GetCompassIcons() const
{
	TArray<FMinimapCompassIcon> Result;
	if (!IsValid(SpringArmComponent) || !IsValid(GameViewTransform))
	{
		return Result;
	}
	Result.Reserve(CompassIcons.Num());
	const FRotator ArmRotation = SpringArmComponent->GetComponentRotation();
	const FRotator Quarter(0.f, -90.f, 0.f);
	const FVector Eye = GameViewTransform->GetComponentLocation();
	const FRotator EyeRotation = GameViewTransform->GetComponentRotation();
	const bool bPlayer = IsValid(CachedPlayer);
	const FVector PlayerLocation = bPlayer ? RootLocation(CachedPlayer) : FVector::ZeroVector;
	for (const AMinimapIcon* Icon : CompassIcons)
	{
		if (!IsValid(Icon) || !IsValid(Icon->MinimapObject))
		{
			continue;
		}
		FMinimapCompassIcon& Entry = Result.AddDefaulted_GetRef();
		Entry.MinimapObject = Icon->MinimapObject;
		Entry.Texture = Icon->CompassTexture;
		Entry.SpriteColor = Icon->SpriteColor;
		const FVector4 Clip = ToClip(RootLocation(Icon), Eye, EyeRotation, RenderTargetProjectionGame);
		// Dividing by the size of W keeps the signs of X and Y for points behind the eye; the test
		// of W's own sign then rules those out as on screen.
		const float X = Clip.X / FMath::Abs(Clip.W);
		const float Y = Clip.Y / FMath::Abs(Clip.W);
		Entry.OnScreen = X >= -1.f && X <= 1.f && Y >= -CompassVerticalLimit && Y <= CompassVerticalLimit && Clip.W >= 0.f;
		FVector Direction = bPlayer ? (RootLocation(Icon->MinimapObject->GetOwner()) - PlayerLocation).GetSafeNormal2D() : FVector::ZeroVector;
		Direction.X = -Direction.X;
		const FVector Turned = Quarter.RotateVector(ArmRotation.RotateVector(Direction)).GetSafeNormal2D();
		// Acos gives 0 to 180 degrees from the Y axis and the sign of X tells the side: turned (0,
		// 1) is 0, (1, 0) is 90 and (-1, 0) is -90. The clamp keeps rounding errors inside the
		// domain of Acos.
		const float Heading = FMath::Acos(FMath::Clamp(Turned.Y, -1.f, 1.f)) * DegreesPerRadian;
		Entry.Heading = Turned.X < 0.f ? -Heading : Heading;
	}
	return Result;
}

// Rebuilt from nothing at each call. X and Y of an entry are a position from 0 to 1 with Y running
// down, and Z is its angle in degrees: an objective at U 3, V 0.5 is clamped to (1, 0.5) and
// stored as (1, 0.25, -26.6).
void AMinimapPainter::UpdateOffscreenObjectives()
{
	OffscreenObjectives.Reset(5);
	if (!IsValid(SpringArmComponent) || !IsValid(PauseViewTransform))
	{
		return;
	}
	const FRotator Rotation = SpringArmComponent->GetComponentRotation();
	const FVector Eye = PauseViewTransform->GetComponentLocation();
	const FVector Forward = Rotation.Vector();
	for (const TWeakObjectPtr<AMinimapIcon>& Weak : PauseMapIcons)
	{
		const AMinimapIcon* Icon = Weak.Get();
		if (!IsValid(Icon) || Icon->GetDisplayedObjectType() != EMinimapObjectType::Objective)
		{
			continue;
		}
		const FVector Location = RootLocation(Icon);
		const FVector4 Clip = ToClip(Location, Eye, Rotation, RenderTargetProjectionPause);
		if (Clip.W == 0.f)
		{
			continue;
		}
		const float U = Clip.X / FMath::Abs(Clip.W);
		const float V = Clip.Y / FMath::Abs(Clip.W);
		if (U >= -1.f && U <= 1.f && V >= -1.f && V <= 1.f && Clip.W >= 0.f)
		{
			continue;
		}
		const bool bBehind = FVector::DotProduct((Location - Eye).GetSafeNormal(), Forward) < 0.f;
		// A point behind the eye is pinned to the bottom edge whatever its height: A of -1 gives a
		// Y of 1.
		const float A = FMath::Clamp(bBehind ? -1.f : V, -1.f, 1.f);
		const float B = FMath::Clamp(U, -1.f, 1.f);
		OffscreenObjectives.Add(FVector((B + 1.f) * 0.5f, (1.f - A) * 0.5f, FMath::Atan2(-A, B) * DegreesPerRadian));
	}
}
