/*
 * Drives the ping button and the pingable component and checks what a ping leaves behind: the
 * pinged state, the character's history, the HUD marker, the map icon and the sound. The solo
 * fixture freezes the host's character and puts targets on its view, so a press and release pings
 * whatever the view meets first. Pinging the same target again takes the ping back, which is why
 * tests wait out the cooldown between clicks and move old targets off the view. The co-op fixture
 * repeats the click on a client and waits for replication before comparing both machines.
 */
#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "AkComponent.h"
#include "Game/Components/PingableComponent.h"
#include "Game/Components/PlayerWideTweakables.h"
#include "Game/Player/PlayerConsoleVariables.h"
#include "GameFramework/PlayerController.h"
#include "PingTestTypes.h"
#include "PlayerCoopTest.h"
#include "PlayerTestTypes.h"
#include "UI/CorvainHUD.h"
#include "Engine/Engine.h"
#include "Engine/GameViewportClient.h"
#include "UI/GameHUDWidget.h"
#include "UI/OnScreenThingPointer.h"
#include "World/HUDWidgetTestLayout.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/StaticMinimapIconSettings.h"
#include "UObject/UObjectIterator.h"
#include "UI/PingActorAdornmentWidget.h"

namespace
{
	// A point this far along the character's view is where the tests put what they ping.
	constexpr float TargetDistance = 600.f;

	// The rotation's vector has length one, so Distance is in world units from the camera, not
	// from the actor: a camera at (0, 0, 60) looking along +X gives (600, 0, 60) for 600.
	FVector AlongView(const APlayerCharacter& Character, float Distance)
	{
		FVector Location;
		FRotator Rotation;
		Character.GetCameraTransform(Location, Rotation);
		return Location + Rotation.Vector() * Distance;
	}

	const TArray<AActor*>& History(const APlayerCharacter& Character) { return FPlayerCharacterTestAccess::GetPingHistory(Character); }

	APingTestTarget* SpawnTarget(UWorld* World, const FVector& Center)
	{
		return World->SpawnActor<APingTestTarget>(Center, FRotator::ZeroRotator);
	}

	// The host's character alone, pings allowed outside a multiplayer run, with a HUD that shows
	// the markers; each test puts its targets on the character's view.
	class FPlayerPingTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			// Console variables belong to the process and not to the world, so whatever is set
			// here or in a test lasts until TearDown puts it back.
			PlayerConsoleVariables::CVarPingBypass->Set(true);
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			// Held in place, so that its view stays where the targets are put.
			Character->FreezePlayer(true);
			Host->ClientSetHUD(ACorvainHUD::StaticClass());
			ACorvainHUD* HUD = Host->GetHUD<ACorvainHUD>();
			ASSERT_NE(HUD, nullptr);
			// The markers are laid out on a viewport, as the crosshair test finds them there.
			Viewport = NewObject<UGameViewportClient>(GEngine);
			// The engine has to know the viewport before the widget is added to it below, and the
			// HUD has to exist before it can be given the widget.
			GEngine->GameViewport = Viewport;
			HUD->HUDWidget = HUDWidgetTestLayout::MakeGameHUDWidget(Host);
			HUD->HUDWidget->SetupPlayer(Character);
			HUD->HUDWidget->AddToViewport(0);
			Step();
		}

		// The HUD's frame: its pointer pass places the markers, then the layout puts them there.
		void DrawHUD()
		{
			Viewport->Tick(DeltaSeconds);
			Viewport->LayoutWidgets();
		}

		// Undoes SetUp from the outside in: the widgets leave the viewport while it is still
		// reachable, then the engine forgets it, then the switches return to bypass off and pings
		// on. The base fixture goes last.
		virtual void TearDown() override
		{
			Viewport->RemoveAllViewportWidgets();
			GEngine->GameViewport = nullptr;
			PlayerConsoleVariables::CVarPingBypass->Set(false);
			PlayerConsoleVariables::CVarPingEnabled->Set(1);
			FPlayerWorldTest::TearDown();
		}

		// Press and release fall in the same frame, so the button is held for no time at all and
		// the hold-to-cancel delay cannot run out. The release is what places the ping.
		void Click()
		{
			Character->PingPressed();
			Character->PingReleased();
		}

		// Frames until the ping cooldown ends.
		void WaitOutCooldown() { Step(int32(Character->PingCooldown / DeltaSeconds) + 2); }

		APlayerTestCharacter* Character = nullptr;
		UGameViewportClient* Viewport = nullptr;
	};
}

// A ping ends after its timeout (never with 0); a second ping restarts it and keeps one map
// icon; the owner's own icon is hidden while pinged and restored after, and an owner without
// one still gets the ping's.
TEST_F(FPlayerPingTest, APingEndsAfterItsTimeoutAndShowsItsOwnMapIconMeanwhile)
{
	struct FCase
	{
		const char* Name;
		float Timeout;
		bool bOwnIcon;
		// Measured from the second ping, which comes 15 s after the first.
		bool bPingedAfter25s;
	};
	const FCase Cases[] = {
		{"timeout 20, own icon", 20.f, true, false},
		{"timeout 0 keeps it", 0.f, false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		APingTestTarget* Target = SpawnTarget(World, FVector(TargetDistance, 0.f, 0.f));
		UMinimapObject* Own = nullptr;
		if (Case.bOwnIcon)
		{
			Own = NewObject<UMinimapObject>(Target, TEXT("OwnIcon"));
			Own->SetupAttachment(Target->GetRootComponent());
			Own->RegisterComponent();
		}
		UPingableComponent* Pingable = Target->Pingable;
		Pingable->PingTimeout = Case.Timeout;
		Pingable->Ping(FGuid::NewGuid(), true);
		// At 60 frames a second this is 15 s, short of the 20 s timeout, so the first ping is
		// still running when the second one arrives.
		Step(60 * 15);
		Pingable->Ping(FGuid::NewGuid(), true);
		EXPECT_LT(Pingable->PingElapsedTime, 0.1f) << "a second ping restarts the timeout";
		TArray<UMinimapObject*> Icons;
		Target->GetComponents<UMinimapObject>(Icons);
		// The owner's own icon plus the ping's makes two. A second ping that added another icon
		// instead of keeping the first would make three.
		EXPECT_EQ(Icons.Num(), Case.bOwnIcon ? 2 : 1) << "one ping icon";
		ASSERT_NE(Pingable->PingMinimapObject, nullptr);
		if (Own != nullptr)
		{
			EXPECT_EQ(Own->VisibilityUpdateMode, EMinimapIconVisibilitySetting::TemporaryNotVisible);
		}
		EXPECT_TRUE(Pingable->UseAlternateColor);
		// 25 s after the first ping but 10 s after the second: without the restart, the 20 s
		// timeout would already have ended it.
		Step(60 * 10);
		EXPECT_TRUE(Pingable->IsPinged) << "10 s into the restarted ping";
		// Now 25 s after the second ping, past a timeout of 20 s, while a timeout of 0 sets no
		// limit.
		Step(60 * 15);
		EXPECT_EQ(Pingable->IsPinged, Case.bPingedAfter25s);
		// In the first row the ping has already timed out, so this also covers cancelling one that
		// is over. In the second row it is what ends the ping.
		Pingable->CancelPing();
		EXPECT_EQ(Pingable->PingMinimapObject, nullptr);
		if (Own != nullptr)
		{
			EXPECT_EQ(Own->VisibilityUpdateMode, EMinimapIconVisibilitySetting::AlwaysVisible) << "the owner's icon back";
		}
		Target->Destroy();
		Step();
	}
}

// A ping sounds at its target, the client's with the remote sound, its switch telling an enemy,
// an item and a spot apart; its map icon takes the adornment's settings asset with the
// adornment's colour on the sprite, and without an adornment keeps the default look but still
// sounds.
TEST_F(FPlayerPingTest, APingSoundsItsKindAndItsMapIconTakesTheAdornmentsLook)
{
	struct FCase
	{
		const char* Name;
		bool bEnemy;
		bool bItem;
		bool bAlternate;
		bool bAdornment;
		const TCHAR* Event;
		const TCHAR* Switch;
	};
	const FCase Cases[] = {
		{"an enemy by the host", true, false, false, true, TEXT("Play_UI_PingLocation"), TEXT("Enemy")},
		{"an item by the client", false, true, true, true, TEXT("Play_UI_PingLocation_remote"), TEXT("Item")},
		{"a spot without an adornment", false, false, false, false, TEXT("Play_UI_PingLocation"), TEXT("Location")},
	};
	UStaticMinimapIconSettings* Look = NewObject<UStaticMinimapIconSettings>();
	// The scale and the colour are told apart on purpose: the icon must keep the asset's scale of
	// 2 but must not show its red.
	Look->Settings.SpriteScale = 2.f;
	Look->Settings.SpriteColor = FLinearColor::Red;
	UPingTestLookAdornment::NextIconSettings = Look;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FVector Where(TargetDistance, 300.f, 0.f);
		APingTestTarget* Target = SpawnTarget(World, Where);
		UPingableComponent* Pingable = Target->Pingable;
		Pingable->bIsEnemyPing = Case.bEnemy;
		Pingable->bIsItemPing = Case.bItem;
		Pingable->Adornment = Case.bAdornment ? UPingTestLookAdornment::StaticClass() : nullptr;
		// The component offers no handle to the sound it starts, so the test notes every sound
		// component that exists beforehand and looks for a new one afterwards.
		TSet<UAkComponent*> Before;
		for (TObjectIterator<UAkComponent> It; It; ++It)
		{
			Before.Add(*It);
		}
		Pingable->Ping(FGuid::NewGuid(), Case.bAlternate);

		UAkComponent* Sound = nullptr;
		for (TObjectIterator<UAkComponent> It; It; ++It)
		{
			// The iterator walks the objects of the whole process, hence the world check. If
			// several were new, the last one found would be kept.
			Sound = !Before.Contains(*It) && It->GetWorld() == World ? *It : Sound;
		}
		ASSERT_NE(Sound, nullptr) << "one sound of its own";
		EXPECT_TRUE(Sound->GetComponentLocation().Equals(Where, 1.f));
		ASSERT_NE(Sound->FindSwitchState(TEXT("UI_PingLocation")), nullptr);
		EXPECT_EQ(*Sound->FindSwitchState(TEXT("UI_PingLocation")), Case.Switch);
		ASSERT_GT(Sound->GetCalls().Num(), 0);
		EXPECT_EQ(Sound->GetCalls().Last().Kind, EAkComponentCallKind::PostEvent) << "posted once its switch is set";
		EXPECT_EQ(Sound->GetCalls().Last().Name, Case.Event);

		const UMinimapObject* Icon = Pingable->PingMinimapObject;
		ASSERT_NE(Icon, nullptr);
		EXPECT_EQ(Icon->GetIconSettingsOverridden(), Case.bAdornment);
		EXPECT_EQ(Icon->GetSettingsAsset(), Case.bAdornment ? Look : nullptr);
		if (Case.bAdornment)
		{
			EXPECT_FLOAT_EQ(Icon->OverrideIconSettings.SpriteScale, 2.f) << "the asset's look";
			EXPECT_EQ(Icon->OverrideIconSettings.SpriteColor, FLinearColor::Green) << "in the adornment's colour";
		}
		Pingable->Ping(FGuid::NewGuid(), Case.bAlternate);
		// Validity is asked first, so the second question is put only to a component that can
		// still answer it.
		EXPECT_TRUE(!IsValid(Sound) || Sound->IsBeingDestroyed()) << "the last ping's sound makes way, not left behind";
		Pingable->CancelPing();
		Target->Destroy();
		Step();
	}
	// The setting is static and would otherwise carry this test's asset into later ones.
	UPingTestLookAdornment::NextIconSettings = nullptr;
}

TEST_F(FPlayerPingTest, TheButtonPingsOnlyWhereTheSwitchesAllowIt)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bBypass;
		int32 Enabled;
		bool bPinged;
	};
	const FCase Cases[] = {
		{TEXT("a solo run without the bypass"), false, 1, false},
		{TEXT("the bypass with pings switched off: the press is taken, the release does nothing"), true, 0, false},
		{TEXT("the bypass with pings on"), true, 1, true},
	};
	for (const FCase& Case : Cases)
	{
		// Each row gets a fresh target at the same place, so a ping left from one row cannot be
		// mistaken for the next row's result.
		APingTestTarget* Target = SpawnTarget(World, AlongView(*Character, TargetDistance));
		PlayerConsoleVariables::CVarPingBypass->Set(Case.bBypass);
		PlayerConsoleVariables::CVarPingEnabled->Set(Case.Enabled);
		Click();
		EXPECT_EQ(Target->Pingable->IsPinged, Case.bPinged) << Case.Name;
		Target->Destroy();
		// A press during the cooldown is ignored, which would make a later row look as if its
		// switches had refused it.
		WaitOutCooldown();
	}
}

TEST_F(FPlayerPingTest, APingShowsItsMarkerAndASecondTargetTakesTheFirstBack)
{
	APingTestTarget* First = SpawnTarget(World, AlongView(*Character, TargetDistance));
	Click();
	ASSERT_TRUE(First->Pingable->IsPinged);
	EXPECT_TRUE(First->Pingable->PingRequestGuid.IsValid());
	const UGameHUDWidget* Widget = Host->GetHUD<ACorvainHUD>()->HUDWidget;
	const TArray<UOnScreenThingPointer*> Markers = HUDWidgetTestLayout::PointersOn(Widget->IndicatorCanvas);
	ASSERT_EQ(Markers.Num(), 1) << "the marker is on the HUD";
	EXPECT_EQ(Cast<UPingActorAdornmentWidget>(Markers[0])->PingableComponent, First->Pingable);
	EXPECT_EQ(History(*Character), TArray<AActor*>({First}));

	// Lifted off the view, or the next click would meet the first target again and merely take its
	// ping back.
	First->SetActorLocation(AlongView(*Character, TargetDistance) + FVector(0.f, 0.f, 2000.f));
	APingTestTarget* Second = SpawnTarget(World, AlongView(*Character, TargetDistance));
	WaitOutCooldown();
	Click();
	EXPECT_TRUE(Second->Pingable->IsPinged);
	EXPECT_FALSE(First->Pingable->IsPinged) << "one ping at a time by default";
	EXPECT_EQ(History(*Character), TArray<AActor*>({Second}));
	// The canvas is asked again, since the list above was taken before the second ping.
	EXPECT_EQ(HUDWidgetTestLayout::PointersOn(Widget->IndicatorCanvas).Num(), 1) << "the first marker left the HUD";
}

TEST_F(FPlayerPingTest, TheCooldownEndsOnlyOnceItsTimeIsExceeded)
{
	APingTestTarget* Target = SpawnTarget(World, AlongView(*Character, TargetDistance));
	// Quarter-second frames add up to the 1 s cooldown exactly.
	ASSERT_EQ(Character->PingCooldown, 1.f);
	Click();
	ASSERT_TRUE(Target->Pingable->IsPinged);
	// Four quarters sum to exactly 1.0 in floating point, which frames of a sixtieth would not
	// promise. The cooldown must be exceeded, so 1.0 is still too early and the fifth frame, at
	// 1.25, is enough. An accepted press would take the ping back, so a target still pinged means
	// the press was ignored.
	Step(4, 0.25f);
	Click();
	EXPECT_TRUE(Target->Pingable->IsPinged) << "at exactly the cooldown the press is still ignored";
	Step(1, 0.25f);
	Click();
	EXPECT_FALSE(Target->Pingable->IsPinged) << "past it, a ping of the pinged target takes it back";
}

TEST_F(FPlayerPingTest, HoldingTheButtonCancelsAllPingsAndTheReleasePingsNothing)
{
	APingTestTarget* Target = SpawnTarget(World, AlongView(*Character, TargetDistance));
	Click();
	ASSERT_TRUE(Target->Pingable->IsPinged);
	// The press that starts the hold must not fall into the cooldown of the click before it.
	WaitOutCooldown();
	Character->PingPressed();
	// The division is cut down to whole frames, so one more is added to get past the delay: a
	// delay of 0.5 s at 60 frames a second would take 30 + 1.
	Step(int32(PlayerWideTweakables::PingCancelDelay.Get() / DeltaSeconds) + 1);
	EXPECT_FALSE(Target->Pingable->IsPinged);
	Character->PingReleased();
	// The target is still on the view, so a release that pinged as usual would set it again.
	EXPECT_FALSE(Target->Pingable->IsPinged) << "the release after the cancel does not ping";
}

TEST_F(FPlayerPingTest, AMarkerUnderTheCrosshairIsTakenBackWithoutACooldown)
{
	APingTestTarget* Target = SpawnTarget(World, AlongView(*Character, TargetDistance));
	Click();
	ASSERT_TRUE(Target->Pingable->IsPinged);
	WaitOutCooldown();
	// The marker gets its place on the screen only in the HUD's own pass, so without this there
	// would be nothing under the crosshair to take back.
	DrawHUD();
	// Out of the trace's way: only its marker, still under the crosshair, is pointed at.
	Target->SetActorEnableCollision(false);
	Click();
	EXPECT_FALSE(Target->Pingable->IsPinged);
	EXPECT_TRUE(History(*Character).IsEmpty());
	Target->SetActorEnableCollision(true);
	// No frame passes between the two clicks, so any cooldown begun by the take-back would swallow
	// this one. The collision is on again, so the view meets the target itself.
	Click();
	EXPECT_TRUE(Target->Pingable->IsPinged) << "no cooldown followed the take-back";
}

TEST_F(FPlayerPingTest, ASpotPingSpawnsAMarkerThatASecondPingRemoves)
{
	Character->LocationPingActor = APingTestMarker::StaticClass();
	// The wall is not pingable, so the ping falls on the spot that was hit. The size is given as
	// half extents: with its centre 600 along the view and 10 of depth to each side, the near face
	// lies at 590, which is the distance of 10 checked below.
	APlayerTestBlock* Wall = APlayerTestBlock::Spawn(World, AlongView(*Character, TargetDistance), FVector(10.f, 400.f, 400.f));
	Click();
	ASSERT_EQ(History(*Character).Num(), 1);
	APingTestMarker* Marker = Cast<APingTestMarker>(History(*Character)[0]);
	ASSERT_NE(Marker, nullptr);
	EXPECT_TRUE(Marker->Pingable->IsPinged);
	EXPECT_TRUE(Marker->Pingable->DestroyWhenPinged);
	EXPECT_NEAR(FVector::Dist(Marker->GetActorLocation(), Wall->GetActorLocation()), 10.f, 1.f) << "on the wall's face";

	WaitOutCooldown();
	Click();
	EXPECT_FALSE(IsValid(Marker)) << "pinged at its place, the marker goes";
}

namespace
{
	class FPlayerPingCoopTest : public FPlayerCoopTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerCoopTest::SetUp();
			// The client's character exists once on each machine, and both copies are held so that
			// neither moves the view off the targets.
			ClientOnClient()->FreezePlayer(true);
			ClientOnServer()->FreezePlayer(true);
			// The host's character out of the client's view.
			HostOnServer()->FreezePlayer(true);
			HostOnServer()->SetActorLocation(HostOnServer()->GetActorLocation() + FVector(0.f, 3000.f, 0.f));
			// The host's character was moved on the server only. The client looks along its own
			// view in its own world, so its copy has to arrive there before a test may click.
			ASSERT_TRUE(StepUntil([&] { return FVector::Dist(HostOnClient()->GetActorLocation(), HostOnServer()->GetActorLocation()) < 1.f; }));
		}

		void ClientClick()
		{
			ClientOnClient()->PingPressed();
			ClientOnClient()->PingReleased();
		}
	};
}

// The client pings the host's copy of a target: it shows on both machines under one id, and a
// ping of a second target takes the first back on both.
TEST_F(FPlayerPingCoopTest, AClientsPingShowsOnTheHostAndASecondTakesTheFirstBackOnBoth)
{
	// Taken once and used for both targets, so the second stands exactly where the first did.
	const FVector Spot = AlongView(*ClientOnClient(), TargetDistance);
	APingTestTarget* First = SpawnTarget(ServerWorld, Spot);
	ASSERT_TRUE(StepUntil([&] { return ClientCopy<APingTestTarget>(First) != nullptr; }));
	ClientClick();
	// No frame has run since the click, so this can only come from the client itself and not from
	// the host's answer.
	ASSERT_TRUE(ClientCopy<APingTestTarget>(First)->Pingable->IsPinged) << "shown at once on the pinging machine";
	ASSERT_TRUE(StepUntil([&] { return First->Pingable->IsPinged; }));
	EXPECT_EQ(First->Pingable->PingRequestGuid, ClientCopy<APingTestTarget>(First)->Pingable->PingRequestGuid);
	EXPECT_EQ(History(*ClientOnClient()).Num(), 1) << "the host's echo is not applied twice";

	First->SetActorLocation(Spot + FVector(0.f, 0.f, 3000.f));
	APingTestTarget* Second = SpawnTarget(ServerWorld, Spot);
	// Both changes have to reach the client before it clicks: the second target must exist there
	// and the first must have left the spot, or the click could meet the first one again.
	ASSERT_TRUE(StepUntil([&] { return ClientCopy<APingTestTarget>(Second) != nullptr && !ClientCopy<APingTestTarget>(First)->GetActorLocation().Equals(Spot); }));
	// The cooldown in frames at 60 a second, with two to spare: 1 s gives 62.
	Step(int32(ClientOnClient()->PingCooldown * 60.f) + 2);
	ClientClick();
	// The host learns of the ping last, so once it shows the second target, the state of both
	// targets can be compared on both machines.
	ASSERT_TRUE(StepUntil([&] { return Second->Pingable->IsPinged; }));
	EXPECT_FALSE(First->Pingable->IsPinged);
	EXPECT_FALSE(ClientCopy<APingTestTarget>(First)->Pingable->IsPinged);
	EXPECT_TRUE(ClientCopy<APingTestTarget>(Second)->Pingable->IsPinged);
}
