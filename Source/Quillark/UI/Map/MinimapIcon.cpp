/*
 * Draws one map object as a mesh or billboard on the painter's map. Each tick decides visibility
 * first, then, for a visible icon, its place, look and zoom scale, and last its entry in the
 * painter's compass list. The icon reads its object and painter directly and writes the player,
 * host and tether values back to the painter. An icon whose object goes away can live on under the
 * object's guid until another object with that guid claims it or the biome changes. With neither
 * an object nor a guid it destroys itself on its next tick.
 */
#include "UI/Map/MinimapIcon.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/DetachedMinimapIconSettings.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/Controller.h"
#include "GameFramework/SpringArmComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UI/Map/MinimapPainter.h"
#include "ZRNTweakable.h"

namespace
{
	TZRNTweakable<bool> PlayerIconUsesCameraRotation(TEXT("corvain__minimap__player_icon_uses_camera_rotation"), false, true, 0.f, 1.f);
	const FName IconTextureParameter(TEXT("IconTexture"));
	const FName IconSizeParameter(TEXT("Icon_Size"));
	const FName IconColorParameter(TEXT("IconColor_Visible"));
	const FName PersistentTag(TEXT("Persistent"));
	// A transform component moved by more than this counts as a move (the room is looked up again).
	constexpr float MoveTolerance = 0.1f;

	bool IsPlayerType(EMinimapObjectType Type)
	{
		return Type == EMinimapObjectType::Player || Type == EMinimapObjectType::DeadPlayer || Type == EMinimapObjectType::RemotePlayer;
	}

	// The two modes that start as unknown don't count here, so player marks and the own-icon test
	// skip objects in those modes.
	bool IsShownMode(EMinimapIconVisibilitySetting Mode)
	{
		return Mode == EMinimapIconVisibilitySetting::AlwaysVisible || Mode == EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible;
	}

	// Compared axis by axis rather than by distance: a shift of 0.09 on all three axes stays
	// within a tolerance of 0.1, though its length is about 0.16.
	bool DiffersBy(const FVector& A, const FVector& B, float Tolerance)
	{
		return FMath::Abs(A.X - B.X) > Tolerance || FMath::Abs(A.Y - B.Y) > Tolerance || FMath::Abs(A.Z - B.Z) > Tolerance;
	}

	bool DiffersBy(const FQuat& A, const FQuat& B, float Tolerance)
	{
		return FMath::Abs(A.X - B.X) > Tolerance || FMath::Abs(A.Y - B.Y) > Tolerance || FMath::Abs(A.Z - B.Z) > Tolerance || FMath::Abs(A.W - B.W) > Tolerance;
	}
}

AMinimapIcon::AMinimapIcon()
{
	// The painter ticks its icons itself, spread over frames.
	PrimaryActorTick.bCanEverTick = false;
	if (UStaticMeshComponent* Root = GetStaticMeshComponent())
	{
		Root->PrimaryComponentTick.bTickEvenWhenPaused = true;
		Root->SetMobility(EComponentMobility::Movable);
		Root->SetCollisionEnabled(ECollisionEnabled::NoCollision);
		Root->SetCastShadow(false);
		// Hidden from the start, so that nothing is drawn before settings have given the icon a
		// mesh.
		Root->SetVisibility(false);
		Root->SetCanEverAffectNavigation(false);
	}
	TrailMeshes = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("TrailMeshes"));
	TrailMeshes->SetupAttachment(GetRootComponent());
	TrailMeshes->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	TrailMeshes->PrimaryComponentTick.bTickEvenWhenPaused = true;
	TrailMeshes->SetCanEverAffectNavigation(false);
}

// Needs the spawner to have made the painter the owner and set the object beforehand. Without a
// painter the icon stays unattached and unregistered, and the update methods that check for one do
// nothing.
void AMinimapIcon::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* Biomes = UBiomeManager::Get(this); IsValid(Biomes))
	{
		bRevealInAllRooms = Biomes->GetBootMode() == EBootMode::SingleRoomPIE;
	}
	if (IsValid(MinimapObject) && Cast<APlayerCharacter>(MinimapObject->GetOwner()) != nullptr)
	{
		Tags.AddUnique(PersistentTag);
	}
	AMinimapPainter* Painter = Cast<AMinimapPainter>(GetOwner());
	if (Painter == nullptr)
	{
		MinimapPainter = nullptr;
		return;
	}
	MinimapPainter = Painter;
	if (!IsValid(Painter))
	{
		return;
	}
	SpringArmComponent = Painter->SpringArmComponent;
	ZoomMin = Painter->ZoomBounds.X;
	ZoomMax = Painter->ZoomBounds.Y;
	IconScalingMinimumMultiplier = Painter->MapIconScaling_MinimumMultiplier;
	IconScalingAdjustmentRate = Painter->MapIconScaling_AdjustmentRate;
	Painter->MinimapUpdated.AddDynamic(this, &AMinimapIcon::OnMinimapUpdated);
	AttachToActor(Painter, FAttachmentTransformRules(EAttachmentRule::KeepRelative, true));
	if (Painter->GetRootComponent() != nullptr)
	{
		// The trail hangs from the painter's root and not from the icon. Its markers are stored in
		// map space, and under the icon they would be dragged along with every move.
		TrailMeshes->AttachToComponent(Painter->GetRootComponent(), FAttachmentTransformRules::KeepRelativeTransform);
	}
	UpdateVisibility();
	UpdateLocation();
	Painter->RegisterIcon(this);
}

void AMinimapIcon::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// Clearing the flag forces the update below into its removing branch, so the painter's compass
	// list doesn't keep an icon that has ended.
	bShowInCompass = false;
	UpdateCompassRegistration();
}

void AMinimapIcon::Reset()
{
	// An icon without an object loses its only reason to stay and is destroyed on its next tick;
	// one with a valid object carries on.
	DetachedIconGuid.Invalidate();
	Super::Reset();
}

void AMinimapIcon::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	if (IsValid(MinimapObject))
	{
		// Kept from before the update, so that the root is switched only when visibility changes
		// and a newly shown icon has its look worked out again.
		const bool bWasVisible = bIconVisible;
		UpdateVisibility();
		if (bIconVisible)
		{
			// Static objects are placed when settings are applied or the map is updated, which
			// spares them the work each tick.
			if (!MinimapObject->bIconIsStatic)
			{
				UpdateLocation();
			}
			const bool bUnknown = MinimapObject->VisibilityUpdateMode == EMinimapIconVisibilitySetting::UnknownUntilPlayerNear;
			// The look follows the object's type when no override is set, and also in the unknown
			// mode even when there is one, since the type shown there can change as the player
			// comes near.
			if (MinimapObject->bAutomaticIconBasedOnType && (!bHasIconSettings || bUnknown))
			{
				const EMinimapObjectType Shown = MinimapObject->GetObjectType();
				// Same type and already on show: the look stands, and only the zoom scale and the
				// compass entry can still need work.
				if (bWasVisible && Shown == DisplayedObjectType)
				{
					UpdateBillboardScale();
					UpdateCompassRegistration();
					return;
				}
				if (IsValid(MinimapPainter))
				{
					OverrideIconSettings = MinimapPainter->GetIconSettingsForObject(MinimapObject);
					ApplyIconSettings(OverrideIconSettings);
				}
				DisplayedObjectType = Shown;
				bIconSettingsDirty = true;
			}
			else if (bHasIconSettings && bIconSettingsDirty)
			{
				ApplyIconSettings(OverrideIconSettings);
				bIconSettingsDirty = false;
			}
			// A missing mesh means the settings had nothing to draw, so such an icon stays hidden
			// even though it counts as visible.
			if (!bWasVisible && GetStaticMeshComponent()->GetStaticMesh() != nullptr)
			{
				ShowRoot(true);
			}
			UpdateBillboardScale();
		}
		else if (bWasVisible)
		{
			ShowRoot(false);
		}
		UpdateCompassRegistration();
		return;
	}
	if (!DetachedIconGuid.IsValid())
	{
		Destroy();
		return;
	}
	// Zero or less means no time limit: the icon waits until it is claimed or its guid is
	// invalidated.
	if (DetachedLifetime <= 0.f)
	{
		return;
	}
	DetachedLifetime -= DeltaSeconds;
	if (!(DetachedLifetime > 0.f))
	{
		Destroy();
	}
}

// Only stores the settings. They reach the components on the next tick that finds the icon
// visible, so calling this several times in between costs one application, with the last settings.
void AMinimapIcon::SetOverrideIconSettings(const FMinimapIconSettings& InOverrideIconSettings)
{
	OverrideIconSettings = InOverrideIconSettings;
	bHasIconSettings = true;
	bIconSettingsDirty = true;
}

void AMinimapIcon::DisableIconOverride()
{
	bHasIconSettings = false;
	// Forgetting the shown type makes the next visible tick fetch the automatic look again, as the
	// object's type no longer matches.
	DisplayedObjectType = EMinimapObjectType::NONE;
}

FGuid AMinimapIcon::GetShownGuid() const
{
	return IsValid(MinimapObject) ? MinimapObject->IconGuid : DetachedIconGuid;
}

// The rules run from strongest to weakest: showing all points of interest beats a hide request, a
// hide request beats the current-room limit, and the object's own mode decides only when none of
// them applies. Without a valid object or painter the last result stands, which lets a detached
// icon keep the visibility it had.
void AMinimapIcon::UpdateVisibility()
{
	if (!IsValid(MinimapObject) || !IsValid(MinimapPainter))
	{
		return;
	}
	const EMinimapObjectType Type = MinimapObject->ObjectType;
	const int32 Active = MinimapPainter->ActiveRoomIndex;
	// Negative indices mean no room. Without the check, an object with no room would match a
	// painter whose active room is also -1.
	const bool bInActiveRoom = (MinimapObject->RoomIndex >= 0 && MinimapObject->RoomIndex == Active) || (MinimapObject->ReferredRoomIndex >= 0 && MinimapObject->ReferredRoomIndex == Active);
	if (MinimapPainter->ShowsAllMapPOIs() && MinimapPainter->POITypes.Contains(Type))
	{
		bIconVisible = true;
	}
	else if (MinimapPainter->GetHiddenTypeRequests(Type) > 0 || (MinimapPainter->GetCurrentRoomVisibleOnlyTypeRequests(Type) > 0 && !bInActiveRoom))
	{
		bIconVisible = false;
	}
	else
	{
		switch (MinimapObject->VisibilityUpdateMode)
		{
		case EMinimapIconVisibilitySetting::AlwaysVisible:
		case EMinimapIconVisibilitySetting::UnknownUntilPlayerNearAlwaysVisible:
			bIconVisible = true;
			break;
		case EMinimapIconVisibilitySetting::VisibleWhenRoomIsVisible:
		case EMinimapIconVisibilitySetting::UnknownUntilPlayerNear:
			bIconVisible = IsVisibleInRevealedRooms();
			break;
		default:
			bIconVisible = false;
			break;
		}
	}
	UpdateHighlight();
}

// Expects the caller to have checked the object and the painter. The object's own room indices are
// tried first; only if neither is revealed does the owner's actual room count. That lookup is
// cached and repeated when the object has moved or when no room was found, so an index of -1 is
// tried again on each call.
bool AMinimapIcon::IsVisibleInRevealedRooms()
{
	if (bRevealInAllRooms)
	{
		return true;
	}
	const TSet<int32>& Revealed = MinimapPainter->GetRevealedRooms();
	if (Revealed.Contains(MinimapObject->RoomIndex) || Revealed.Contains(MinimapObject->ReferredRoomIndex))
	{
		if (CachedRoomIndex == -1)
		{
			CachedRoomIndex = ARoomOverseer::GetActorRoomIndex(MinimapObject->GetOwner(), -1);
		}
		return true;
	}
	bool bMoved = false;
	if (!MinimapObject->bIconIsStatic)
	{
		const FTransform Transform = MinimapObject->GetComponentTransform();
		bMoved = HasObjectMoved(Transform);
		if (bMoved)
		{
			LastTransformation = Transform;
		}
	}
	if (CachedRoomIndex < 0 || bMoved)
	{
		CachedRoomIndex = ARoomOverseer::GetActorRoomIndex(MinimapObject->GetOwner(), -1);
	}
	return Revealed.Contains(CachedRoomIndex);
}

// Position, scale and turn are all held to the same tolerance. For the quaternion this is coarse:
// starting from no rotation, a pure yaw changes Z by the sine of half the angle, so it takes about
// 11.5 degrees to pass 0.1.
bool AMinimapIcon::HasObjectMoved(const FTransform& Transform) const
{
	const FQuat Rotation = Transform.GetRotation();
	const FQuat Last = LastTransformation.GetRotation();
	// A rotation and its negation turn alike.
	const bool bTurned = DiffersBy(Rotation, Last, MoveTolerance) && DiffersBy(Rotation, -Last, MoveTolerance);
	return DiffersBy(Transform.GetTranslation(), LastTransformation.GetTranslation(), MoveTolerance) || DiffersBy(Transform.GetScale3D(), LastTransformation.GetScale3D(), MoveTolerance) || bTurned;
}

void AMinimapIcon::UpdateHighlight()
{
	const bool bNow = MinimapObject->HighlightRequests > 0;
	if (bNow == bHighlighted)
	{
		return;
	}
	bHighlighted = bNow;
	if (bNow)
	{
		// The colour is saved only on the change from plain to highlighted. Saving it on every
		// call would store the highlight colour itself, and the plain one would be lost when the
		// last request ends.
		SavedSpriteColor = SpriteColor;
		SpriteColor = HighlightColor;
	}
	else
	{
		SpriteColor = SavedSpriteColor;
	}
}

bool AMinimapIcon::IsLocalPlayersOwnIcon() const
{
	if (!IsValid(MinimapObject) || !IsShownMode(MinimapObject->VisibilityUpdateMode) || !IsPlayerType(MinimapObject->ObjectType))
	{
		return false;
	}
	const APlayerCharacter* Player = Cast<APlayerCharacter>(MinimapObject->GetOwner());
	return Player != nullptr && Player->HasBeenLocallyControlled();
}

// An icon without an object, or an object without an owner, gets a scale of one, so scaling by the
// actor never collapses the icon to nothing.
FVector AMinimapIcon::OwnerScale() const
{
	const AActor* Owner = IsValid(MinimapObject) ? MinimapObject->GetOwner() : nullptr;
	return Owner != nullptr ? Owner->GetActorScale3D() : FVector(1.f, 1.f, 1.f);
}

// Puts a whole set of settings into effect. A static mesh wins over a billboard texture when both
// are given. The form must be applied before the location, because UpdateLocation looks at the
// mesh now on the root to decide whether the icon turns with its object.
void AMinimapIcon::ApplyIconSettings(const FMinimapIconSettings& Settings)
{
	bIgnoresActorRotation = Settings.IgnoresActorRotation;
	// The local player's own icon is kept out of the compass whatever the settings say.
	bShowInCompass = Settings.ShowInCompass && !IsLocalPlayersOwnIcon();
	bUseActorScale = Settings.bUseActorScale;
	CompassTexture = Settings.CompassTexture;
	SpriteColor = Settings.SpriteColor;
	IconSpriteScale = Settings.SpriteScale;
	IconFlags = Settings.PackFlags();
	const FVector ScaleSource = OwnerScale();
	if (Settings.StaticMesh != nullptr)
	{
		ApplyMeshForm(Settings, ScaleSource);
	}
	else
	{
		ApplyBillboardForm(Settings, ScaleSource);
	}
	DisplayMode = Settings.DisplayMode;
	UObject* const* Trail = IsValid(MinimapPainter) && IsValid(MinimapObject) ? MinimapPainter->MinimapObjectTrailMeshes.Find(MinimapObject->GetObjectType()) : nullptr;
	TrailMeshes->SetStaticMesh(Trail != nullptr ? Cast<UStaticMesh>(*Trail) : nullptr);
	UpdateLocation();
	if (IsValid(MinimapPainter))
	{
		MinimapPainter->RegisterIcon(this);
	}
}

void AMinimapIcon::ApplyBillboardForm(const FMinimapIconSettings& Settings, const FVector& ScaleSource)
{
	UStaticMeshComponent* Root = GetStaticMeshComponent();
	// Emptied before the mesh changes, so that materials set for the other form don't carry over
	// to this one.
	Root->OverrideMaterials.Empty();
	if (Settings.BillboardTexture == nullptr || !IsValid(MinimapPainter))
	{
		// Nothing to show: hidden rather than an empty billboard.
		Root->SetVisibility(false);
		Root->SetStaticMesh(nullptr);
		BillboardTexture = nullptr;
		return;
	}
	Root->SetVisibility(true);
	Root->SetStaticMesh(MinimapPainter->BillboardIconMesh);
	// The mesh form may have left another scale on the root. A billboard's size comes from the
	// material parameter alone, so the root goes back to one.
	Root->SetRelativeScale3D(FVector(1.f, 1.f, 1.f));
	if (BillboardMaterial == nullptr && MinimapPainter->BillboardIconMaterial != nullptr)
	{
		BillboardMaterial = UMaterialInstanceDynamic::Create(MinimapPainter->BillboardIconMaterial, this);
	}
	BillboardTexture = Settings.BillboardTexture;
	IconSpriteScale = Settings.bUseActorScale ? ScaleSource.X : Settings.SpriteScale;
	if (BillboardMaterial != nullptr)
	{
		BillboardMaterial->SetTextureParameterValue(IconTextureParameter, BillboardTexture);
		// The zoom factor kept from earlier is multiplied in here, because in game mode
		// UpdateBillboardScale works it out once and then leaves the material alone. A factor of
		// 1.5 and a sprite scale of 2 give a size of 3.
		BillboardMaterial->SetScalarParameterValue(IconSizeParameter, ZoomScaleFactor * IconSpriteScale);
		BillboardMaterial->SetVectorParameterValue(IconColorParameter, SpriteColor);
		for (int32 Slot = 0; Slot < Root->GetNumMaterials(); ++Slot)
		{
			Root->SetMaterial(Slot, BillboardMaterial);
		}
	}
}

void AMinimapIcon::ApplyMeshForm(const FMinimapIconSettings& Settings, const FVector& ScaleSource)
{
	UStaticMeshComponent* Root = GetStaticMeshComponent();
	MeshTexture = Settings.MeshTexture;
	Root->SetVisibility(true);
	Root->OverrideMaterials.Empty();
	Root->SetStaticMesh(Settings.StaticMesh);
	if (Settings.StaticMeshMaterial != nullptr)
	{
		if (StaticMeshMaterial == nullptr)
		{
			StaticMeshMaterial = UMaterialInstanceDynamic::Create(Settings.StaticMeshMaterial, this);
		}
		StaticMeshMaterial->SetVectorParameterValue(IconColorParameter, SpriteColor);
		for (int32 Slot = 0; Slot < Root->GetNumMaterials(); ++Slot)
		{
			Root->SetMaterial(Slot, StaticMeshMaterial);
		}
	}
	BillboardTexture = nullptr;
	const float Radius = IsValid(MinimapPainter) ? MinimapPainter->MapQueryRadius : 0.f;
	const float Size = IsValid(MinimapPainter) ? MinimapPainter->MapSize3d : 0.f;
	const FVector Scale = Settings.bUseActorScale ? ScaleSource : Settings.Scale;
	// Brings world size down to map size: a map size of 100 and a query radius of 5000 give 100 /
	// 10000, so the mesh is drawn at a hundredth of its scale. A radius of zero leaves the scale
	// as it is instead of dividing by it.
	Root->SetRelativeScale3D(Radius != 0.f ? Scale * Size / (2.f * Radius) : Scale);
}

void AMinimapIcon::ShowRoot(bool bShow)
{
	GetStaticMeshComponent()->SetVisibility(bShow);
}

void AMinimapIcon::UpdateLocation()
{
	if (!IsValid(MinimapPainter) || !IsValid(MinimapObject))
	{
		return;
	}
	UStaticMeshComponent* Root = GetStaticMeshComponent();
	const bool bBillboard = Root->GetStaticMesh() != nullptr && Root->GetStaticMesh() == MinimapPainter->BillboardIconMesh;
	// Turned as a quaternion: no rotator made and taken apart again every tick.
	const FQuat Rotation = !bIgnoresActorRotation && !bBillboard ? MinimapObject->GetComponentQuat() : FQuat::Identity;
	Root->SetRelativeLocationAndRotation(MinimapPainter->MapWorldToMinimap3d(MinimapObject->GetComponentLocation()), TurnRotator.Get(Rotation));
	// Must follow the move above: it copies the root's new relative location to the painter and,
	// for the local player, replaces the rotation just set.
	UpdatePlayerMarks();
	if (MinimapObject->bLeaveTrail)
	{
		UpdateTrail();
	}
}


void AMinimapIcon::UpdatePlayerMarks()
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(MinimapObject->GetOwner());
	if (Player == nullptr || !IsShownMode(MinimapObject->VisibilityUpdateMode) || !IsPlayerType(MinimapObject->ObjectType))
	{
		return;
	}
	UStaticMeshComponent* Root = GetStaticMeshComponent();
	if (Player->IsLocallyControlled())
	{
		FRotator Source = FRotator::ZeroRotator;
		if (PlayerIconUsesCameraRotation.Get())
		{
			FVector CameraLocation;
			Player->GetCameraTransform(CameraLocation, Source);
		}
		else if (const USceneComponent* PlayerRoot = Player->GetRootComponent())
		{
			Source = PlayerRoot->GetComponentRotation();
		}
		// Pitch is dropped, so looking up or down doesn't tip the player's icon out of the map
		// plane.
		Root->SetRelativeRotation(FRotator(0.f, Source.Yaw, Source.Roll));
		MinimapPainter->PlayerIconLocation = Root->GetRelativeLocation();
		MinimapPainter->bLocalPlayerDead = MinimapObject->ObjectType == EMinimapObjectType::DeadPlayer;
	}
	if (Player->IsHost())
	{
		MinimapPainter->HostIconLocation = Root->GetRelativeLocation();
	}
	else if (GetNetMode() == NM_Client)
	{
		const AController* Controller = Player->GetController();
		const UPlayerTetheringComponent* Tether = Controller != nullptr ? Controller->FindComponentByClass<UPlayerTetheringComponent>() : nullptr;
		// Reset to zero when there is no controller or tether, so the painter doesn't keep
		// distances from a tether that is gone.
		MinimapPainter->TetherTriggerDistanceHorizontal = Tether != nullptr ? Tether->GetTriggerDistanceHorizontal() : 0.f;
		MinimapPainter->TetherTriggerDistanceVertical = Tether != nullptr ? Tether->GetTriggerDistanceVertical() : 0.f;
	}
}

// Lays markers at even spacing behind the object, in a ring of at most MaxTrailCount instances.
// LastTrailPoint is where the next marker will go, and NextTrailIndex is the slot to write once
// the ring is full, with -1 meaning that no trail has begun.
void AMinimapIcon::UpdateTrail()
{
	const float Spacing = MinimapObject->DistanceBetweenTrailItems;
	const int32 Ring = MinimapObject->MaxTrailCount;
	const float Fade = MinimapObject->TrailFadePercent;
	const FVector Location = MinimapObject->GetComponentLocation();
	if (MinimapObject->GetObjectType() == EMinimapObjectType::DeadPlayer)
	{
		if (TrailMeshes->GetInstanceCount() > 0)
		{
			TrailMeshes->ClearInstances();
			NextTrailIndex = -1;
		}
		return;
	}
	// The first call only notes the starting point; without it a marker would be laid at whatever
	// point was left from before.
	if (NextTrailIndex < 0)
	{
		LastTrailPoint = Location;
		NextTrailIndex = 0;
		return;
	}
	const float DistanceSquared = FVector::DistSquared(Location, LastTrailPoint);
	if (DistanceSquared <= Spacing * Spacing || Ring <= 0)
	{
		return;
	}
	const FVector RootScale = GetStaticMeshComponent()->GetComponentScale();
	const FTransform Marker(FQuat::Identity, MinimapPainter->MapWorldToMinimap3d(LastTrailPoint), RootScale);
	if (TrailMeshes->GetInstanceCount() < Ring)
	{
		// The modulo brings the cursor back to 0 when the last free slot is filled, so the next
		// marker overwrites the oldest one.
		NextTrailIndex = (TrailMeshes->AddInstance(Marker) + 1) % Ring;
	}
	else
	{
		// Without fading this write refreshes the render state itself; with fading the refresh is
		// left to the loop below.
		TrailMeshes->UpdateInstanceTransform(NextTrailIndex, Marker, false, Fade == 0.f, false);
		NextTrailIndex = (NextTrailIndex + 1) % Ring;
	}
	if (Fade > 0.f)
	{
		// The oldest markers, just after the write cursor, shrink towards the tail.
		const float Tail = Ring * Fade;
		const int32 Last = FMath::CeilToInt(Tail) - 1;
		// With a ring of 10 and a fade of 0.5 the tail is 5, so steps 1 to 4 get 0.2, 0.4, 0.6 and
		// 0.8 of the full scale. Only step 4 refreshes the render state, sparing a refresh for
		// each instance. Slots not filled yet have no transform and are skipped.
		for (int32 Step = 1; Step < Tail; ++Step)
		{
			const int32 Instance = (NextTrailIndex + Step) % Ring;
			FTransform Scaled;
			if (TrailMeshes->GetInstanceTransform(Instance, Scaled))
			{
				Scaled.SetScale3D(RootScale * (Step / Tail));
				TrailMeshes->UpdateInstanceTransform(Instance, Scaled, false, Step == Last, false);
			}
		}
	}
	// A lag of five spacings or more is treated as a jump and the trail starts afresh from the new
	// place. Below that the point advances one spacing per call: with a spacing of 100 and a lag
	// of 250, this call and the next each lay a marker, and the remaining 50 is too short for a
	// third.
	if (DistanceSquared >= 25.f * Spacing * Spacing)
	{
		LastTrailPoint = Location;
	}
	else
	{
		LastTrailPoint += (Location - LastTrailPoint).GetSafeNormal() * Spacing;
	}
}

// Sizes billboards by camera distance; icons in mesh form are left alone. The game map uses one
// fixed factor, so it is set once and then skipped until another map mode clears the flag.
void AMinimapIcon::UpdateBillboardScale()
{
	if (!IsValid(SpringArmComponent) || !IsValid(MinimapPainter) || GetStaticMeshComponent()->GetStaticMesh() == nullptr || GetStaticMeshComponent()->GetStaticMesh() != MinimapPainter->BillboardIconMesh)
	{
		return;
	}
	const bool bGameMap = MinimapPainter->GetMinimapMode() == EMinimapMode::Game;
	if (!bGameMap)
	{
		bZoomScaleFixed = false;
	}
	if (bZoomScaleFixed)
	{
		return;
	}
	if (bGameMap)
	{
		bZoomScaleFixed = true;
		ZoomScaleFactor = IconScalingMinimumMultiplier;
	}
	else
	{
		const float Span = ZoomMax - ZoomMin;
		const float Share = Span != 0.f ? (SpringArmComponent->TargetArmLength - ZoomMin) / Span : 0.f;
		// At the nearest zoom the power is 1, so the factor equals the minimum multiplier. With
		// bounds of 1000 and 3000, an arm length of 2000, a rate of 2 and a minimum of 0.5, the
		// share is 0.5 and the factor 2 + 0.5 - 1 = 1.5.
		ZoomScaleFactor = FMath::Pow(2.f, Share * IconScalingAdjustmentRate) + IconScalingMinimumMultiplier - 1.f;
	}
	if (BillboardMaterial == nullptr && MinimapPainter->BillboardIconMaterial != nullptr)
	{
		BillboardMaterial = UMaterialInstanceDynamic::Create(MinimapPainter->BillboardIconMaterial, this);
	}
	if (BillboardMaterial != nullptr)
	{
		BillboardMaterial->SetScalarParameterValue(IconSizeParameter, (bUseActorScale ? OwnerScale().X : IconSpriteScale) * ZoomScaleFactor);
	}
}

// The flag mirrors this icon's place in the painter's list, so a tick without a change doesn't
// search it. Code that adds or removes the icon elsewhere would have to keep the flag in step.
void AMinimapIcon::UpdateCompassRegistration()
{
	if (!IsValid(MinimapPainter))
	{
		return;
	}
	if (bIconVisible && bShowInCompass)
	{
		if (!bInCompassList)
		{
			MinimapPainter->CompassIcons.AddUnique(this);
			bInCompassList = true;
		}
	}
	else if (bInCompassList)
	{
		MinimapPainter->CompassIcons.Remove(this);
		bInCompassList = false;
	}
}

void AMinimapIcon::ClearTrail()
{
	TrailMeshes->ClearInstances();
	NextTrailIndex = -1;
}

// Trail markers hold map positions worked out when they were laid, so they are dropped rather than
// converted. The location update also serves static icons, which the tick doesn't move.
void AMinimapIcon::OnMinimapUpdated()
{
	ClearTrail();
	UpdateLocation();
}

// Hands a waiting icon to the object that carries the same guid. Clearing the guid ends the
// detached state, so from here on the icon lives and dies with its object, and the biome handler
// is no longer needed.
void AMinimapIcon::ClaimByMinimapObject(UMinimapObject* Object)
{
	if (!IsValid(Object) || !Object->IconGuid.IsValid() || Object->IconGuid != DetachedIconGuid)
	{
		return;
	}
	MinimapObject = Object;
	DetachedIconGuid.Invalidate();
	DetachedLifetime = 0.f;
	if (UBiomeManager* Biomes = UBiomeManager::Get(this); IsValid(Biomes))
	{
		Biomes->OnBiomeChanged.RemoveDynamic(this, &AMinimapIcon::BiomeChanged);
	}
}

// Lets the icon outlive its object. An object without a valid guid could never claim it back, so
// nothing happens then, and the tick destroys the icon once that object is gone.
void AMinimapIcon::DetachFromMinimapObject()
{
	if (!IsValid(MinimapObject) || !MinimapObject->IconGuid.IsValid())
	{
		return;
	}
	// Copied before the object pointer is cleared, since the guid is then all that ties the icon
	// to its object.
	DetachedIconGuid = MinimapObject->IconGuid;
	DetachedLifetime = 0.f;
	const AActor* Owner = MinimapObject->GetOwner();
	AServerRelay* Relay = IsValid(MinimapPainter) ? MinimapPainter->GetClientRelay() : nullptr;
	// The relay is told only about replicated owners.
	if (IsValid(Relay) && IsValid(Owner) && Owner->GetIsReplicated())
	{
		Relay->ClientMapIconDetached(DetachedIconGuid);
	}
	MinimapObject = nullptr;
	if (UBiomeManager* Biomes = UBiomeManager::Get(this); IsValid(Biomes))
	{
		Biomes->OnBiomeChanged.AddUniqueDynamic(this, &AMinimapIcon::BiomeChanged);
	}
}

void AMinimapIcon::InitializeDetached(const FDetachedMinimapIconSettings& Settings)
{
	// A guid already held is never overwritten, so an icon waiting for one object can't be turned
	// into another's.
	if (!Settings.bValid || DetachedIconGuid.IsValid())
	{
		return;
	}
	DetachedIconGuid = Settings.DetachedIconGuid;
	DetachedLifetime = 0.f;
	DisplayedObjectType = Settings.ObjectType;
	bIconVisible = Settings.bVisible;
	OverrideIconSettings = Settings.IconSettings;
	ApplyIconSettings(Settings.IconSettings);
	// Without an object UpdateLocation does nothing, so the transform handed over is what places
	// the icon. Set last, it also replaces the scale that the chosen form put on the root.
	SetActorTransform(Settings.Transform);
}

void AMinimapIcon::ExpireLinger()
{
	if (DetachedIconGuid.IsValid() && DetachedLifetime > 0.f)
	{
		DetachedLifetime = 0.f;
	}
}

// Only gives up the guid; the icon itself is destroyed by its next tick, which finds neither an
// object nor a guid.
void AMinimapIcon::BiomeChanged(EBiome NewBiome)
{
	if (DetachedIconGuid.IsValid())
	{
		DetachedIconGuid.Invalidate();
	}
}
