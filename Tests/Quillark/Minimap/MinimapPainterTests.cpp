// The painter actor: its place and camera at begin play, the events it follows, the icons it
// ticks on alternate frames, and the icon look it picks for an object.
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Pickups/ArtefactCollectible.h"
#include "Game/Pickups/Teleport.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/SpringArmComponent.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "UI/Map/StaticMinimapIconSettings.h"

namespace
{
	// Fixture for the painter checks. Its helpers put icons, looks and map objects into the test
	// world around the inherited Painter, so whatever a test changes on that painter stays in
	// force until the test ends. A test with several cases therefore has to set its inputs again
	// for each case.
	class FMinimapPainterTest : public FMinimapWorldTest
	{
	protected:
		// The displayed type is taken from the object before the icon is registered, so the
		// painter receives an icon that already has its type. The object's outer is a fresh actor,
		// which gives each icon an owner of its own.
		AMinimapTestIcon* SpawnIcon(EMinimapObjectType Type)
		{
			AActor* Owner = World->SpawnActor<AActor>();
			UMinimapObject* Object = NewObject<UMinimapObject>(Owner);
			Object->ObjectType = Type;
			AMinimapTestIcon* Icon = World->SpawnActor<AMinimapTestIcon>();
			Icon->MinimapObject = Object;
			Icon->SetDisplayedObjectType(Object->GetObjectType());
			Painter->RegisterIcon(Icon);
			return Icon;
		}

		// The sprite scale works as a fingerprint: every look made here gets a different one, so
		// comparing a single float tells which look the painter picked.
		UStaticMinimapIconSettings* Look(float SpriteScale)
		{
			UStaticMinimapIconSettings* Settings = NewObject<UStaticMinimapIconSettings>(Painter);
			Settings->Settings.SpriteScale = SpriteScale;
			return Settings;
		}

		// An object of Type and Mode on an actor of class OwnerClass.
		UMinimapObject* MakeObject(UClass* OwnerClass, EMinimapObjectType Type, EMinimapIconVisibilitySetting Mode)
		{
			FActorSpawnParameters Parameters;
			// Owners all spawn at the identity transform and overlap. Without this override, a
			// class with collision could be moved or refused, and the object below would then have
			// no owner.
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AActor* Owner = World->SpawnActor<AActor>(OwnerClass, FTransform::Identity, Parameters);
			UMinimapObject* Object = NewObject<UMinimapObject>(Owner);
			Object->ObjectType = Type;
			Object->VisibilityUpdateMode = Mode;
			return Object;
		}
	};
}

TEST_F(FMinimapPainterTest, BeginPlayPutsThePainterOutOfTheWayWithItsCameraAtTheCentre)
{
	// The one-argument FVector fills X, Y and Z, so the painter sits at -50000 on all three axes.
	EXPECT_EQ(Painter->GetActorLocation(), FVector(-50000.f));
	EXPECT_EQ(Painter->SpringArmComponent->GetRelativeLocation(), FVector(50.f));
	EXPECT_FLOAT_EQ(Painter->SpringArmComponent->TargetArmLength, 75.f);
	EXPECT_NEAR(Painter->CameraInitialRotation.Pitch, -40.f, 1e-3f);
	EXPECT_TRUE(Painter->Tags.Contains(TEXT("Persistent")));
	EXPECT_EQ(Painter->HiddenTypeRequests.Num(), 24);
	// An actor's tick stops with the game's pause unless this is set, and the painter has a Pause
	// mode whose map must keep updating.
	EXPECT_TRUE(Painter->PrimaryActorTick.bTickEvenWhenPaused);
	EXPECT_EQ(Painter->GameViewTransform->GetAttachParent(), Painter->SpringArmComponent);
}

TEST_F(FMinimapPainterTest, IconsTickOnAlternateFramesAndOnlyThePlayersIconCanBeExempted)
{
	AMinimapTestIcon* Player = SpawnIcon(EMinimapObjectType::Player);
	AMinimapTestIcon* Door = SpawnIcon(EMinimapObjectType::Door);
	AMinimapTestIcon* Chest = SpawnIcon(EMinimapObjectType::ChestUnopened);
	AMinimapTestIcon* Detached = SpawnIcon(EMinimapObjectType::Shop);
	// A valid guid is what marks an icon as detached.
	Detached->DetachedIconGuid = FGuid::NewGuid();
	// An even number of frames makes the count independent of the frame an icon starts on: 4
	// frames give 2 ticks either way, while 3 could give 1 or 2.
	Frames(4);
	EXPECT_EQ(Player->Ticks, 2);
	EXPECT_EQ(Door->Ticks, 2);
	EXPECT_EQ(Chest->Ticks, 2);
	EXPECT_EQ(Detached->Ticks, 0) << "a detached icon whose time is up";

	// Lifting the limit frees the player's icon alone: it goes from 2 to 2 + 4 = 6 ticks, while
	// the door keeps to every other frame and reaches 2 + 2 = 4.
	Painter->SetDeltaLimitEnabled(false);
	Frames(4);
	EXPECT_EQ(Player->Ticks, 6) << "the player's icon every frame";
	EXPECT_EQ(Door->Ticks, 4);
	Door->Destroy();
	Frames(2);
	// Four icons were registered and one was destroyed. The detached icon still counts, although
	// it was not ticked.
	EXPECT_EQ(Painter->GetRegisteredIcons().Num(), 3) << "a stale icon leaves the registry";
}

// An icon goes when it is detached and its cached room is the one reset. The two survivors each
// miss one of these conditions: one is detached but in room 4, the other is in room 3 but
// attached.
TEST_F(FMinimapPainterTest, ARoomsDataResetDestroysTheDetachedIconsLeftInIt)
{
	AMinimapTestIcon* Left = SpawnIcon(EMinimapObjectType::ChestUnopened);
	Left->DetachedIconGuid = FGuid::NewGuid();
	Left->CachedRoomIndex = 3;
	AMinimapTestIcon* Elsewhere = SpawnIcon(EMinimapObjectType::ChestUnopened);
	Elsewhere->DetachedIconGuid = FGuid::NewGuid();
	Elsewhere->CachedRoomIndex = 4;
	AMinimapTestIcon* Attached = SpawnIcon(EMinimapObjectType::ChestUnopened);
	Attached->CachedRoomIndex = 3;
	Painter->RoomDataReset(3);
	// Destroying an actor does not clear raw pointers to it, so a null check would pass for the
	// destroyed icon too. IsValid also looks at the pending-destruction mark.
	EXPECT_FALSE(IsValid(Left));
	EXPECT_TRUE(IsValid(Elsewhere));
	EXPECT_TRUE(IsValid(Attached));
}

// The two calls carry different rooms, so a failure shows which one got through: 5 for a player
// state that is not the local player's, 6 for no player state at all.
TEST_F(FMinimapPainterTest, OnlyTheLocalPlayersRoomChangeMovesTheActiveRoom)
{
	APlayerState* Remote = World->SpawnActor<APlayerState>();
	Painter->ActiveRoomChanged(Remote, 5, -1);
	Painter->ActiveRoomChanged(nullptr, 6, -1);
	EXPECT_EQ(Painter->ActiveRoomIndex, -1);
}

TEST_F(FMinimapPainterTest, AModifierThatShowsAllPointsOfInterestIsFollowed)
{
	UMetaModifierComponent* Plain = NewObject<UMetaModifierComponent>(Painter);
	UMetaModifierComponent* Seer = NewObject<UMetaModifierComponent>(Painter);
	Seer->bShowAllMapPOIs = true;
	// One flagged modifier is enough, and a null entry in the list is skipped. Each call replaces
	// what the one before it established, so the second list, without the flagged modifier, turns
	// the display off again.
	Painter->PlayerMetaModifiersChanged({nullptr, Plain, Seer});
	EXPECT_TRUE(Painter->ShowsAllMapPOIs());
	Painter->PlayerMetaModifiersChanged({Plain});
	EXPECT_FALSE(Painter->ShowsAllMapPOIs());
}

// Several rules compete for the look: the show-all modifier, the visibility mode, the owner's
// class and the object's type. Each case expects the scale of the look that should win, so a wrong
// precedence shows up as another look's number.
TEST_F(FMinimapPainterTest, TheIconLookIsPickedByPointsOfInterestModeAndType)
{
	using EMode = EMinimapIconVisibilitySetting;
	// The fallback for a type that yields no look. Its 0.5 differs from every scale added below.
	Painter->UnknownObjectSettings.SpriteScale = 0.5f;
	Painter->MinimapObjectSettings.Add(EMinimapObjectType::Collectible, Look(2.f));
	Painter->MinimapObjectSettings.Add(EMinimapObjectType::UnknownPointOfInterest, Look(3.f));
	Painter->MinimapObjectSettings.Add(EMinimapObjectType::InactiveTeleport, Look(4.f));
	Painter->MinimapObjectSettings.Add(EMinimapObjectType::Shop, Look(5.f));
	// A key with a null asset is different from a missing key, and both have to end at the
	// fallback: Door covers the first, Enemy the second.
	Painter->MinimapObjectSettings.Add(EMinimapObjectType::Door, nullptr);
	Painter->MinimapObjectSettings.Add(EMinimapObjectType::NONE, Look(6.f));
	// Consulted ahead of the general Collectible look: an artefact gets 7, while a collectible on
	// a plain actor falls back to 2.
	Painter->MinimapCollectibleSettings.Add(ECollectibleType::Artefact, Look(7.f));
	UMetaModifierComponent* Seer = NewObject<UMetaModifierComponent>(Painter);
	Seer->bShowAllMapPOIs = true;

	struct FCase
	{
		const TCHAR* Name;
		UClass* Owner;
		EMinimapObjectType Type;
		EMode Mode;
		bool bShowAll;
		float Scale;
	};
	const FCase Cases[] = {
		{TEXT("own type"), AActor::StaticClass(), EMinimapObjectType::Shop, EMode::AlwaysVisible, false, 5.f},
		{TEXT("unknown until near"), AActor::StaticClass(), EMinimapObjectType::Shop, EMode::UnknownUntilPlayerNear, false, 3.f},
		{TEXT("unknown, always visible"), AActor::StaticClass(), EMinimapObjectType::Shop, EMode::UnknownUntilPlayerNearAlwaysVisible, false, 3.f},
		{TEXT("never visible"), AActor::StaticClass(), EMinimapObjectType::Shop, EMode::NeverVisible, false, 6.f},
		{TEXT("never visible, points of interest shown"), AActor::StaticClass(), EMinimapObjectType::Shop, EMode::NeverVisible, true, 5.f},
		{TEXT("a teleport not yet known"), ATeleport::StaticClass(), EMinimapObjectType::UnknownPointOfInterest, EMode::NeverVisible, true, 4.f},
		{TEXT("an artefact"), AArtefactCollectible::StaticClass(), EMinimapObjectType::Collectible, EMode::VisibleWhenRoomIsVisible, false, 7.f},
		{TEXT("a collectible type without its own look"), AActor::StaticClass(), EMinimapObjectType::Collectible, EMode::AlwaysVisible, false, 2.f},
		{TEXT("an entry without an asset"), AActor::StaticClass(), EMinimapObjectType::Door, EMode::AlwaysVisible, false, 0.5f},
		{TEXT("no entry"), AActor::StaticClass(), EMinimapObjectType::Enemy, EMode::AlwaysVisible, false, 0.5f},
	};
	for (const FCase& Case : Cases)
	{
		// Set for every case, with an empty list when show-all is off, so the modifier does not
		// leak into the next case. With it on, a never-visible shop goes from the None look (6) to
		// its own (5), and an unknown point of interest owned by a teleport gets the inactive
		// teleport look (4) instead of the unknown one (3).
		Painter->PlayerMetaModifiersChanged(Case.bShowAll ? TArray<UMetaModifierComponent*>{Seer} : TArray<UMetaModifierComponent*>{});
		const UMinimapObject* Object = MakeObject(Case.Owner, Case.Type, Case.Mode);
		EXPECT_FLOAT_EQ(Painter->GetIconSettingsForObject(Object).SpriteScale, Case.Scale) << Case.Name;
	}
	EXPECT_FLOAT_EQ(Painter->GetIconSettingsForObject(nullptr).SpriteScale, 6.f) << "no object: the None entry";
}

// The result holds assets rather than icons. An icon whose mesh is the painter's BillboardIconMesh
// contributes its texture, since that mesh is shared by all billboards; another icon contributes
// its mesh. Both outputs are sets, so icons that share an asset count once.
TEST_F(FMinimapPainterTest, GetAllIconsSortsTheShownIconsIntoMeshesAndBillboards)
{
	UStaticMesh* Billboard = NewObject<UStaticMesh>(Painter);
	UStaticMesh* Chest = NewObject<UStaticMesh>(Painter);
	UTexture* Face = NewObject<UTexture>(Painter);
	Painter->BillboardIconMesh = Billboard;
	AMinimapTestIcon* A = SpawnIcon(EMinimapObjectType::Player);
	A->GetStaticMeshComponent()->SetStaticMesh(Billboard);
	A->BillboardTexture = Face;
	A->GetStaticMeshComponent()->SetVisibility(true);
	AMinimapTestIcon* B = SpawnIcon(EMinimapObjectType::ChestUnopened);
	B->GetStaticMeshComponent()->SetStaticMesh(Chest);
	B->GetStaticMeshComponent()->SetVisibility(true);
	AMinimapTestIcon* Hidden = SpawnIcon(EMinimapObjectType::Door);
	Hidden->GetStaticMeshComponent()->SetStaticMesh(Chest);
	TSet<UObject*> Meshes;
	TSet<UObject*> Billboards;
	Painter->GetAllIcons(Meshes, Billboards);
	EXPECT_EQ(Meshes.Num(), 1);
	EXPECT_TRUE(Meshes.Contains(Chest));
	EXPECT_EQ(Billboards.Num(), 1);
	EXPECT_TRUE(Billboards.Contains(Face));
}
