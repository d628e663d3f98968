// Minimap objects and their icons in one world with a painter: the object's icon, room and reveal
// sphere, the icon's visibility, trail, billboard scale, highlight, compass entry and detaching.
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/CollisionProfile.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/DetachedMinimapIconSettings.h"
#include "Game/Social/ServerRelay.h"
#include "GameFramework/SpringArmComponent.h"
#include "MinimapTestTypes.h"
#include "MinimapWorldTest.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "UI/Map/StaticMinimapIconSettings.h"

namespace
{
	using EMode = EMinimapIconVisibilitySetting;
	using EType = EMinimapObjectType;

	// The object's protected reveal hooks, as the engine's overlap and the level generator call them.
	struct FMinimapObjectTestAccess : UMinimapObject
	{
		static void Touch(UMinimapObject& Object, AActor* Other)
		{
			(Object.*(&FMinimapObjectTestAccess::OnOverlapBegin))(nullptr, Other, nullptr, 0, false, FHitResult());
		}
	};

	class FMinimapIconTest : public FMinimapWorldTest
	{
	protected:
		// Booted as a generated level rather than a single room, where every room counts as
		// revealed.
		virtual const TCHAR* MapName() const override { return TEXT("FastBoot_MinimapIconTest"); }

		virtual void SetUp() override
		{
			// The project's collision profiles: the reveal sphere's among them.
			FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
			FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
			UCollisionProfile::Get()->LoadProfileConfig();
			FMinimapWorldTest::SetUp();
			ASSERT_FALSE(HasFatalFailure());
			MakeRooms(3);
			Run();
			ASSERT_TRUE(WaitForGeometry());
			Painter->RevealHiddenRoom(1);
			ASSERT_TRUE(Painter->GetRevealedRooms().Contains(1));
		}

		// An object of Type and Mode on a movable actor at Location; Configure runs before it
		// registers. Its first frame finds the painter and gives it an icon.
		UMinimapObject* MakeObject(EType Type, EMode Mode, int32 Room = -1, TFunction<void(UMinimapObject&)> Configure = nullptr, const FVector& Location = FVector::ZeroVector)
		{
			FActorSpawnParameters Parameters;
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			AActor* Owner = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Location), Parameters);
			USceneComponent* Root = NewObject<USceneComponent>(Owner);
			Root->SetMobility(EComponentMobility::Movable);
			Owner->SetRootComponent(Root);
			Root->RegisterComponent();
			Owner->SetActorLocation(Location);
			UMinimapObject* Object = NewObject<UMinimapObject>(Owner);
			Object->SetupAttachment(Root);
			Object->ObjectType = Type;
			Object->VisibilityUpdateMode = Mode;
			Object->RoomIndex = Room;
			if (Configure)
			{
				Configure(*Object);
			}
			Object->RegisterComponent();
			Frames(1);
			return Object;
		}

		// The icon's own tick, as the painter gives it.
		static bool Shown(UMinimapObject* Object)
		{
			Object->IconActor->Tick(0.f);
			return Object->IconActor->IsIconVisible();
		}
	};
}

TEST_F(FMinimapIconTest, AnObjectGetsOneIconOwnedByThePainterAndANeverVisibleOneNone)
{
	UMinimapObject* Shop = MakeObject(EType::Shop, EMode::AlwaysVisible);
	ASSERT_TRUE(IsValid(Shop->IconActor));
	EXPECT_EQ(Shop->IconActor->GetOwner(), Painter);
	EXPECT_EQ(Shop->IconActor->MinimapObject, Shop);
	EXPECT_EQ(Shop->MinimapPainter, Painter);
	EXPECT_FALSE(Shop->PrimaryComponentTick.IsTickFunctionRegistered()) << "it ticks in the aggregate handler's pass";
	EXPECT_FALSE(Shop->IsComponentTickEnabled()) << "the painter found, the object stops ticking";
	EXPECT_TRUE(Painter->GetRegisteredIcons().Contains(Shop->IconActor));
	EXPECT_TRUE(Shop->IconGuid.IsValid());
	Frames(2);
	EXPECT_EQ(Painter->GetRegisteredIcons().Num(), 1) << "no second icon";

	UMinimapObject* Never = MakeObject(EType::Shop, EMode::NeverVisible, -1, nullptr, RoomCentre(1));
	EXPECT_EQ(Never->IconActor, nullptr);
	EXPECT_FALSE(Never->IsComponentTickEnabled());
	EXPECT_EQ(Never->RoomIndex, -1) << "a never visible object resolves no room";

	AMinimapIcon* Icon = Shop->IconActor;
	Shop->GetOwner()->Destroy();
	EXPECT_FALSE(IsValid(Icon)) << "the authority's release destroys the icon";
}

// When an icon shows: by the painter's points of interest, the type requests, the mode and the
// revealed rooms; out-of-table bytes from the host read as NONE / NeverVisible.
TEST_F(FMinimapIconTest, AnIconShowsByPointsOfInterestRequestsModeAndRevealedRoom)
{
	struct FCase
	{
		const TCHAR* Name;
		EType Type;
		EMode Mode;
		int32 Room;
		int32 Referred;
		bool bShown;
		EType Displayed;
	};
	const FCase Cases[] = {
		{TEXT("always visible, room not revealed"), EType::Shop, EMode::AlwaysVisible, 2, -1, true, EType::Shop},
		{TEXT("room visible, revealed"), EType::Door, EMode::VisibleWhenRoomIsVisible, 1, -1, true, EType::Door},
		{TEXT("room visible, not revealed"), EType::Door, EMode::VisibleWhenRoomIsVisible, 2, -1, false, EType::Door},
		{TEXT("room visible, referred room revealed"), EType::Door, EMode::VisibleWhenRoomIsVisible, 2, 1, true, EType::Door},
		{TEXT("unknown until near, revealed"), EType::Shop, EMode::UnknownUntilPlayerNear, 1, -1, true, EType::UnknownPointOfInterest},
		{TEXT("unknown until near, not revealed"), EType::Shop, EMode::UnknownUntilPlayerNear, 2, -1, false, EType::UnknownPointOfInterest},
		{TEXT("unknown, always visible"), EType::Shop, EMode::UnknownUntilPlayerNearAlwaysVisible, 2, -1, true, EType::UnknownPointOfInterest},
		{TEXT("temporarily not visible"), EType::Shop, EMode::TemporaryNotVisible, 1, -1, false, EType::NONE},
		{TEXT("a type byte outside the table"), static_cast<EType>(40), EMode::AlwaysVisible, 1, -1, true, EType::NONE},
		{TEXT("a mode byte outside the table"), EType::Shop, static_cast<EMode>(9), 1, -1, false, EType::NONE},
	};
	for (const FCase& Case : Cases)
	{
		UMinimapObject* Object = MakeObject(Case.Type, Case.Mode, Case.Room, [&](UMinimapObject& O) { O.ReferredRoomIndex = Case.Referred; });
		EXPECT_EQ(Object->GetObjectType(), Case.Displayed) << Case.Name;
		if (IsValid(Object->IconActor))
		{
			EXPECT_EQ(Shown(Object), Case.bShown) << Case.Name;
		}
		else
		{
			EXPECT_FALSE(Case.bShown) << Case.Name << ": no icon";
		}
	}

	// Requests: hidden by type even in a revealed room; shown as a point of interest anyway.
	UMinimapObject* Coin = MakeObject(EType::Collectible, EMode::VisibleWhenRoomIsVisible, 1);
	Painter->ModifyHiddenTypeRequest(EType::Collectible, true);
	EXPECT_FALSE(Shown(Coin)) << "hidden by request";
	UMetaModifierComponent* Seer = NewObject<UMetaModifierComponent>(Painter);
	Seer->bShowAllMapPOIs = true;
	Painter->PlayerMetaModifiersChanged({Seer});
	EXPECT_TRUE(Shown(Coin)) << "a point of interest";
	Painter->PlayerMetaModifiersChanged({});
	Painter->ModifyHiddenTypeRequest(EType::Collectible, false);

	// Current room only: shown while its room or referred room is the active one.
	UMinimapObject* Enemy = MakeObject(EType::Enemy, EMode::AlwaysVisible, 2, [](UMinimapObject& O) { O.ReferredRoomIndex = 1; });
	Painter->ModifyCurrentRoomVisibleOnlyTypeRequest(EType::Enemy, true);
	Painter->ActiveRoomIndex = 0;
	EXPECT_FALSE(Shown(Enemy));
	Painter->ActiveRoomIndex = 1;
	EXPECT_TRUE(Shown(Enemy)) << "the referred room is active";
	Painter->ActiveRoomIndex = 2;
	EXPECT_TRUE(Shown(Enemy));
}

// An object outside the revealed rooms by its indices shows by the room cached for it; the room
// is looked up again only once the object moved by more than 0.1 (a static icon keeps it).
TEST_F(FMinimapIconTest, TheCachedRoomIsLookedUpAgainOnlyAfterAMoveOfMoreThanATenth)
{
	for (const bool bStatic : {false, true})
	{
		UMinimapObject* Object = MakeObject(EType::Door, EMode::VisibleWhenRoomIsVisible, -1, [&](UMinimapObject& O) { O.bIconIsStatic = bStatic; });
		AMinimapIcon* Icon = Object->IconActor;
		ASSERT_TRUE(IsValid(Icon));
		Icon->LastTransformation = Object->GetComponentTransform();
		Icon->CachedRoomIndex = 1;
		EXPECT_TRUE(Shown(Object)) << bStatic;
		Object->GetOwner()->SetActorLocation(Object->GetOwner()->GetActorLocation() + FVector(0.05f, 0.f, 0.f));
		EXPECT_TRUE(Shown(Object)) << "moved by less than a tenth, " << bStatic;
		Object->GetOwner()->SetActorLocation(Object->GetOwner()->GetActorLocation() + FVector(0.2f, 0.f, 0.f));
		// Out of every room: the lookup finds none.
		EXPECT_EQ(Shown(Object), bStatic) << "moved by a fifth, " << bStatic;
		EXPECT_EQ(Icon->CachedRoomIndex, bStatic ? 1 : -1);
	}
}

// The ring of 40 with a fade of 0.2: the 7 markers after the write cursor shrink 1/8 .. 7/8; a
// jump of five spacings restarts the trail point at the object; a dead player drops the trail.
TEST_F(FMinimapIconTest, TheTrailIsARingThatFadesAtItsTailAndRestartsAfterAJump)
{
	UMinimapObject* Object = MakeObject(EType::Player, EMode::AlwaysVisible, -1, [](UMinimapObject& O) { O.bLeaveTrail = true; });
	AMinimapIcon* Icon = Object->IconActor;
	ASSERT_TRUE(IsValid(Icon));
	AActor* Owner = Object->GetOwner();
	const float Spacing = Object->DistanceBetweenTrailItems;
	Icon->ClearTrail();
	Icon->UpdateLocation();
	EXPECT_EQ(Icon->GetNextTrailIndex(), 0) << "the first update only marks the start";
	for (int32 Step = 1; Step <= 45; ++Step)
	{
		Owner->SetActorLocation(FVector(Step * Spacing * 1.2f, 0.f, 0.f));
		Icon->UpdateLocation();
	}
	ASSERT_EQ(Icon->TrailMeshes->GetInstanceCount(), 40);
	const int32 Next = Icon->GetNextTrailIndex();
	const float RootScale = Icon->GetStaticMeshComponent()->GetComponentScale().X;
	for (int32 K = 1; K < 8; ++K)
	{
		FTransform Marker;
		ASSERT_TRUE(Icon->TrailMeshes->GetInstanceTransform((Next + K) % 40, Marker));
		EXPECT_NEAR(Marker.GetScale3D().X, RootScale * K / 8.f, 1e-5f) << K;
	}
	FTransform Newest;
	ASSERT_TRUE(Icon->TrailMeshes->GetInstanceTransform((Next + 39) % 40, Newest));
	EXPECT_NEAR(Newest.GetScale3D().X, RootScale, 1e-5f) << "the head is full size";

	// A jump: the marker goes where the trail point was, and the point restarts at the object.
	const FVector Far(100000.f, 0.f, 0.f);
	Owner->SetActorLocation(Far);
	Icon->UpdateLocation();
	Owner->SetActorLocation(Far + FVector(Spacing * 1.1f, 0.f, 0.f));
	Icon->UpdateLocation();
	FTransform AfterJump;
	ASSERT_TRUE(Icon->TrailMeshes->GetInstanceTransform((Icon->GetNextTrailIndex() + 39) % 40, AfterJump));
	EXPECT_TRUE(AfterJump.GetLocation().Equals(Painter->MapWorldToMinimap3d(Far), 1e-3f)) << *AfterJump.GetLocation().ToString();

	Object->ObjectType = EType::DeadPlayer;
	Icon->UpdateLocation();
	EXPECT_EQ(Icon->TrailMeshes->GetInstanceCount(), 0);
	EXPECT_EQ(Icon->GetNextTrailIndex(), -1);
}

// An icon turns as its object does, each turn as it comes (the icon remembers the last one's
// rotator), and back again.
TEST_F(FMinimapIconTest, AnIconTurnsWithItsObjectEveryTime)
{
	UMinimapObject* Object = MakeObject(EType::Door, EMode::AlwaysVisible);
	AMinimapIcon* Icon = Object->IconActor;
	ASSERT_TRUE(IsValid(Icon));
	AActor* Owner = Object->GetOwner();
	const FRotator Turns[] = {FRotator(0.f, 30.f, 0.f), FRotator(0.f, 30.f, 0.f), FRotator(10.f, -120.f, 5.f), FRotator(0.f, 30.f, 0.f)};
	for (const FRotator& Turn : Turns)
	{
		Owner->SetActorRotation(Turn);
		Icon->UpdateLocation();
		EXPECT_EQ(Icon->GetStaticMeshComponent()->GetRelativeRotation(), Object->GetComponentQuat().Rotator()) << *Turn.ToString();
	}
}

// On the game minimap a billboard has the minimum size; on a big map it grows as 2^(share of the
// zoom range x rate) + minimum - 1.
TEST_F(FMinimapIconTest, ABillboardScalesWithTheBigMapsZoom)
{
	Painter->BillboardIconMesh = NewObject<UStaticMesh>(Painter);
	UStaticMinimapIconSettings* Look = NewObject<UStaticMinimapIconSettings>(Painter);
	Look->Settings.BillboardTexture = NewObject<UTexture>(Painter);
	Painter->MinimapObjectSettings.Add(EType::Shop, Look);
	Painter->MapIconScaling_MinimumMultiplier = 1.5f;
	Painter->MapIconScaling_AdjustmentRate = 2.f;
	UMinimapObject* Object = MakeObject(EType::Shop, EMode::AlwaysVisible);
	AMinimapIcon* Icon = Object->IconActor;
	ASSERT_TRUE(Shown(Object));
	EXPECT_EQ(Icon->GetStaticMeshComponent()->GetStaticMesh(), Painter->BillboardIconMesh);
	EXPECT_EQ(Icon->BillboardTexture, Look->Settings.BillboardTexture);
	EXPECT_FLOAT_EQ(Icon->GetZoomScaleFactor(), 1.5f);

	Painter->SetMinimapMode(EMinimapMode::Pause);
	const FVector2D Bounds = Painter->GetZoomBounds();
	Painter->SpringArmComponent->TargetArmLength = Bounds.X + 0.75f * (Bounds.Y - Bounds.X);
	Shown(Object);
	EXPECT_NEAR(Icon->GetZoomScaleFactor(), FMath::Pow(2.f, 0.75f * 2.f) + 0.5f, 1e-4f);
	Painter->SetMinimapMode(EMinimapMode::Game);
	Shown(Object);
	EXPECT_FLOAT_EQ(Icon->GetZoomScaleFactor(), 1.5f);
}

TEST_F(FMinimapIconTest, HighlightCountsAndTheColourBeforeTheHighlightComesBack)
{
	UMinimapObject* Object = MakeObject(EType::Shop, EMode::AlwaysVisible);
	AMinimapIcon* Icon = Object->IconActor;
	Icon->HighlightColor = FLinearColor::Red;
	Shown(Object);
	Icon->SpriteColor = FLinearColor::Blue;
	const struct
	{
		bool bEnable;
		int32 Count;
	} Steps[] = {{false, 0}, {true, 1}, {true, 2}, {false, 1}, {false, 0}, {false, 0}};
	for (const auto& Step : Steps)
	{
		Step.bEnable ? Object->RequestHighLightEnable() : Object->RequestHighLightDisable();
		EXPECT_EQ(Object->HighlightRequests, Step.Count);
		EXPECT_EQ(Object->IsHighlighted(), Step.Count > 0);
		Shown(Object);
		EXPECT_EQ(Icon->SpriteColor, Step.Count > 0 ? FLinearColor::Red : FLinearColor::Blue);
	}
}

// The sphere reveals an object unknown until a player comes near: on the authority it is a
// "DynamicPlayerTrigger" of RevealRadius; a player's touch makes the object always visible and
// switches the sphere off; anything else touching it changes nothing.
TEST_F(FMinimapIconTest, TheRevealSphereTurnsAnUnknownObjectVisibleOnAPlayersTouchOnly)
{
	UMinimapObject* Object = MakeObject(EType::ChestUnopened, EMode::UnknownUntilPlayerNear, 2);
	EXPECT_EQ(Object->GetCollisionProfileName(), FName(TEXT("DynamicPlayerTrigger")));
	EXPECT_FLOAT_EQ(Object->GetUnscaledSphereRadius(), 750.f);
	EXPECT_TRUE(Object->ComponentTags.Contains(TEXT("ZRNActivatorIgnore")));

	FMinimapObjectTestAccess::Touch(*Object, World->SpawnActor<AActor>());
	EXPECT_EQ(Object->VisibilityUpdateMode, EMode::UnknownUntilPlayerNear) << "not a player";
	FActorSpawnParameters Parameters;
	Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
	APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(APlayerCharacter::StaticClass(), FTransform::Identity, Parameters);
	FMinimapObjectTestAccess::Touch(*Object, Player);
	EXPECT_EQ(Object->VisibilityUpdateMode, EMode::AlwaysVisible);
	EXPECT_EQ(Object->GetCollisionProfileName(), FName(TEXT("NoCollision")));
	EXPECT_FLOAT_EQ(Object->GetUnscaledSphereRadius(), 0.f);

	UMinimapObject* Plain = MakeObject(EType::Shop, EMode::AlwaysVisible);
	EXPECT_FLOAT_EQ(Plain->GetUnscaledSphereRadius(), 0.f) << "a visible object needs no sphere";
}

TEST_F(FMinimapIconTest, TheLocatorsRoomsAreTakenOnlyWhenGivenAndAMapRebuildKeepsAPinnedRoom)
{
	UMinimapObject* Object = MakeObject(EType::Door, EMode::AlwaysVisible, 3);
	Object->SetRadudSpawnInfo(-1, 7, nullptr);
	EXPECT_EQ(Object->RoomIndex, 3);
	EXPECT_EQ(Object->ReferredRoomIndex, 7);
	Object->SetRadudSpawnInfo(5, -1, nullptr);
	EXPECT_EQ(Object->RoomIndex, 5);
	EXPECT_EQ(Object->ReferredRoomIndex, 7);

	// A rebuilt map: the pinned object keeps its room, the other one looks its room up again;
	// both get an icon again.
	UMinimapObject* Loose = MakeObject(EType::Door, EMode::AlwaysVisible, 2);
	AMinimapIcon* OldIcon = Loose->IconActor;
	Painter->RebuildMinimapGeometry();
	ASSERT_TRUE(WaitForGeometry());
	EXPECT_EQ(Object->RoomIndex, 5);
	EXPECT_EQ(Loose->RoomIndex, -1) << "the origin lies in no room";
	EXPECT_FALSE(IsValid(OldIcon));
	EXPECT_TRUE(IsValid(Loose->IconActor));
	EXPECT_TRUE(IsValid(Object->IconActor));
}

// A settings asset or an override reaches the icon; the same asset again and disabling an
// override that is not there do nothing.
TEST_F(FMinimapIconTest, AnObjectsOwnLookReachesItsIconAndRepeatsChangeNothing)
{
	UMinimapObject* Object = MakeObject(EType::Shop, EMode::AlwaysVisible, -1, [](UMinimapObject& O) { O.bAutomaticIconBasedOnType = false; });
	AMinimapIcon* Icon = Object->IconActor;
	UStaticMinimapIconSettings* Look = NewObject<UStaticMinimapIconSettings>(Painter);
	Look->Settings.SpriteScale = 4.f;
	Object->SetSettingsAsset(Look);
	EXPECT_TRUE(Icon->HasIconSettings());
	EXPECT_FLOAT_EQ(Icon->OverrideIconSettings.SpriteScale, 4.f);
	EXPECT_EQ(Icon->GetDisplayedObjectType(), EType::Shop);
	Icon->DisableIconOverride();
	Object->SetSettingsAsset(Look);
	EXPECT_FALSE(Icon->HasIconSettings()) << "the same asset again: nothing";
	Object->DisableIconOverride();
	EXPECT_FALSE(Icon->HasIconSettings()) << "no override to disable: nothing";

	FMinimapIconSettings Own;
	Own.SpriteScale = 6.f;
	Own.ShowInCompass = true;
	Object->SetOverrideIconSettings(Own);
	EXPECT_FLOAT_EQ(Icon->OverrideIconSettings.SpriteScale, 6.f);
	Shown(Object);
	EXPECT_FLOAT_EQ(Icon->GetIconSpriteScale(), 6.f) << "applied on the tick";
	EXPECT_TRUE(Painter->CompassIcons.Contains(Icon)) << "shown, in the compass";
	Object->VisibilityUpdateMode = EMode::TemporaryNotVisible;
	Shown(Object);
	EXPECT_FALSE(Painter->CompassIcons.Contains(Icon)) << "hidden, out of it";
	Object->DisableIconOverride();
	EXPECT_FLOAT_EQ(Icon->OverrideIconSettings.SpriteScale, 4.f) << "back to the asset";
}

// Detached icons: a despawn keeps the icon without time limit until a biome change; a client's
// release keeps it 0.4 s; a claim by the GUID takes it back; a record from the host becomes one.
TEST_F(FMinimapIconTest, DetachedIconsLiveByTheirLimitAndAreClaimedByTheirGuid)
{
	UMinimapObject* Object = MakeObject(EType::ChestUnopened, EMode::AlwaysVisible);
	AMinimapIcon* Icon = Object->IconActor;
	const FGuid Guid = Object->IconGuid;
	Icon->DetachFromMinimapObject();
	EXPECT_EQ(Icon->MinimapObject, nullptr);
	EXPECT_EQ(Icon->DetachedIconGuid, Guid);
	Icon->Tick(10.f);
	EXPECT_TRUE(IsValid(Icon)) << "no time limit";

	UMinimapObject* Other = MakeObject(EType::ChestUnopened, EMode::AlwaysVisible);
	Icon->ClaimByMinimapObject(Other);
	EXPECT_EQ(Icon->MinimapObject, nullptr) << "another GUID";
	Icon->ClaimByMinimapObject(Object);
	EXPECT_EQ(Icon->MinimapObject, Object);
	EXPECT_FALSE(Icon->DetachedIconGuid.IsValid());

	Icon->DetachedIconGuid = Guid;
	Icon->MinimapObject = nullptr;
	Icon->DetachedLifetime = 0.4f;
	Icon->Tick(0.3f);
	EXPECT_TRUE(IsValid(Icon));
	Icon->ExpireLinger();
	Icon->Tick(0.3f);
	EXPECT_TRUE(IsValid(Icon)) << "its linger ended: kept for good";
	Icon->DetachedLifetime = 0.4f;
	Icon->Tick(0.5f);
	EXPECT_FALSE(IsValid(Icon)) << "the grace ran out";

	FDetachedMinimapIconSettings Record;
	Record.bValid = true;
	Record.DetachedIconGuid = FGuid::NewGuid();
	Record.ObjectType = EType::Shop;
	Record.bVisible = true;
	Record.Transform = FTransform(FVector(1.f, 2.f, 3.f));
	FActorSpawnParameters Parameters;
	Parameters.Owner = Painter;
	AMinimapIcon* FromHost = World->SpawnActor<AMinimapIcon>(AMinimapIcon::StaticClass(), FTransform::Identity, Parameters);
	FromHost->InitializeDetached(Record);
	EXPECT_EQ(FromHost->DetachedIconGuid, Record.DetachedIconGuid);
	EXPECT_EQ(FromHost->GetDisplayedObjectType(), EType::Shop);
	EXPECT_TRUE(FromHost->GetActorLocation().Equals(FVector(1.f, 2.f, 3.f), 1e-2f));
	Record.DetachedIconGuid = FGuid::NewGuid();
	FromHost->InitializeDetached(Record);
	EXPECT_NE(FromHost->DetachedIconGuid, Record.DetachedIconGuid) << "already detached";
}

// Ending a detached icon's linger keeps it for good; a zero GUID or a linger of 0 or less
// changes nothing.
TEST_F(FMinimapIconTest, ExpiringTheLingerKeepsALingeringIconForGoodAndLeavesTheRest)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bGuid;
		float Linger;
		float After;
	};
	const FCase Cases[] = {
		{TEXT("lingering"), true, 0.4f, 0.f},
		{TEXT("linger at 0"), true, 0.f, 0.f},
		{TEXT("negative linger"), true, -0.1f, -0.1f},
		{TEXT("zero GUID"), false, 0.4f, 0.4f},
	};
	for (const FCase& Case : Cases)
	{
		UMinimapObject* Object = MakeObject(EType::ChestUnopened, EMode::AlwaysVisible);
		AMinimapIcon* Icon = Object->IconActor;
		Icon->DetachedIconGuid = Case.bGuid ? Object->IconGuid : FGuid();
		Icon->MinimapObject = nullptr;
		Icon->DetachedLifetime = Case.Linger;
		Icon->ExpireLinger();
		EXPECT_FLOAT_EQ(Icon->DetachedLifetime, Case.After) << Case.Name;
		Icon->Tick(10.f);
		EXPECT_EQ(IsValid(Icon), Case.bGuid) << Case.Name << ": kept with its GUID, gone without one";
	}
}

// The host's word that it detached an icon, through the relay: the lingering icon of that GUID
// stays for good; the zero GUID from a peer names no icon, not even one whose object has none.
TEST_F(FMinimapIconTest, TheRelaysDetachMessageTouchesOnlyTheIconOfItsGuid)
{
	UMinimapObject* Released = MakeObject(EType::ChestUnopened, EMode::AlwaysVisible);
	AMinimapIcon* Lingering = Released->IconActor;
	const FGuid Guid = Released->IconGuid;
	Lingering->DetachedIconGuid = Guid;
	Lingering->MinimapObject = nullptr;
	Lingering->DetachedLifetime = 0.4f;
	UMinimapObject* Unassigned = MakeObject(EType::Shop, EMode::AlwaysVisible);
	Unassigned->IconGuid.Invalidate();
	AServerRelay* Relay = World->SpawnActor<AServerRelay>();
	ASSERT_NE(Relay, nullptr);

	Relay->ClientMapIconDetached_Implementation(FGuid());
	EXPECT_FLOAT_EQ(Lingering->DetachedLifetime, 0.4f) << "zero GUID";
	EXPECT_EQ(Unassigned->IconActor->MinimapObject, Unassigned) << "zero GUID";
	Relay->ClientMapIconDetached_Implementation(FGuid::NewGuid());
	EXPECT_FLOAT_EQ(Lingering->DetachedLifetime, 0.4f) << "another GUID";

	Relay->ClientMapIconDetached_Implementation(Guid);
	EXPECT_FLOAT_EQ(Lingering->DetachedLifetime, 0.f);
	Lingering->Tick(10.f);
	EXPECT_TRUE(IsValid(Lingering)) << "detached for good";
}
