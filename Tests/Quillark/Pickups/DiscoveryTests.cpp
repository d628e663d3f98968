// Discoverables in one world with the host's player: which ones near the player show their
// discovery label, the automatic and the held scan, turning away, and the stored flag.
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "DiscoveryTestTypes.h"
#include "Game/Components/DiscoveryAsset.h"
#include "Game/Components/InteractionManagerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "PickupWorldTest.h"
#include "UI/DiscoveryWidget.h"
#include "UObject/Package.h"

namespace
{
	// "Discovery_" plus the class name without its leading A. All plain relics share this flag;
	// the named relic's class gives another.
	const FName RelicFlag(TEXT("Discovery_DiscoveryTestRelic"));

	class FDiscoveryTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			// The three names must differ, because Posted tells the sounds apart by event name.
			Begin = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Scan_Begin"));
			Failure = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Scan_Failure"));
			Success = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Scan_Success"));
			// The overrides belong to the class, so installing them once here serves every widget
			// the test's labels make.
			UDiscoveryTestWidget::InstallContentLogic();
		}

		virtual void TearDown() override
		{
			// Console variables belong to the process, not to the world. Without this a row that
			// sets "0" would change the tests that run after it.
			SetVariable(TEXT("ZRN.EnableDiscoverableFrustumCheck"), TEXT("1"));
			SetVariable(TEXT("ZRN.EnableDiscoverableCache"), TEXT("1"));
			FPickupWorldTest::TearDown();
		}

		// The name has to be that of a registered variable, because the lookup's result is used
		// directly.
		static void SetVariable(const TCHAR* Name, const TCHAR* Value) { IConsoleManager::Get().FindConsoleVariable(Name)->Set(Value); }

		UDiscoveryAsset* MakeAsset(bool bAuto, float Duration, bool bWidget = true)
		{
			UDiscoveryAsset* Asset = NewObject<UDiscoveryAsset>(GetTransientPackage());
			Asset->bAutoDiscovery = bAuto;
			Asset->DiscoveryDuration = Duration;
			Asset->DiscoveryBeginAudio = Begin;
			Asset->DiscoveryFailureAudio = Failure;
			Asset->DiscoverySuccessAudio = Success;
			// No widget class makes a kind that needs no discovery: IsDiscoveryRequired is then
			// expected to be false.
			Asset->DiscoveryWidgetClass = bWidget ? UDiscoveryTestWidget::StaticClass() : nullptr;
			return Asset;
		}

		template <class T = ADiscoveryTestRelic>
		T* SpawnRelic(const FVector& Offset, UDiscoveryAsset* Asset)
		{
			FActorSpawnParameters Params;
			// Spawns even where something is in the way, as with the flag test's two relics at the
			// same point.
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			T* Relic = World->SpawnActor<T>(HostCharacter()->GetActorLocation() + Offset, FRotator::ZeroRotator, Params);
			// Set after SpawnActor has returned, so nothing that runs within the spawn sees the
			// asset.
			Relic->Discoverable->DiscoveryAsset = Asset;
			return Relic;
		}

		int32 Posted(const UAkAudioEvent* Sound) const
		{
			int32 Count = 0;
			// Goes over the whole record, so counts add up through a test: two held stretches give
			// 2 begin sounds, not 1 for the latest.
			for (const FAkPostedEvent& Event : UAkAudioRecorder::Get(World)->GetPostedEvents().ToArray())
			{
				Count += Event.EventName == Sound->GetEventName() ? 1 : 0;
			}
			return Count;
		}

		// Null when the label has no content or when its content is another kind of widget.
		static UDiscoveryTestWidget* WidgetOf(const ADiscoveryTestRelic* Relic) { return Cast<UDiscoveryTestWidget>(Relic->Label->GetContentWidget()); }

		bool StepUntilDiscovered(ADiscoveryTestRelic* Relic, int32 Frames = 120)
		{
			// Stops at the first frame that finds the relic discovered, so the events can be
			// compared before later frames add to them. Frames is only the upper limit.
			for (int32 Frame = 0; Frame < Frames && !Relic->Discoverable->IsDiscovered(); ++Frame)
			{
				Step();
			}
			return Relic->Discoverable->IsDiscovered();
		}

		UAkAudioEvent* Begin = nullptr;
		UAkAudioEvent* Failure = nullptr;
		UAkAudioEvent* Success = nullptr;
	};
}

TEST_F(FDiscoveryTest, AnAutomaticScanDiscoversTheObjectInFocusAndEveryObjectOfItsNameStaysDiscovered)
{
	// 150 ahead is inside the relic's sphere of radius 200, so the player is in reach both to scan
	// and to use it.
	ADiscoveryTestRelic* Relic = SpawnRelic(FVector(150.f, 0.f, 0.f), MakeAsset(true, 0.5f));
	Step(2);
	UDiscoverableComponent* Discoverable = Relic->Discoverable;
	ASSERT_TRUE(Discoverable->bDiscoveryVisibility) << "near and in view: the discovery label shows";
	ASSERT_NE(WidgetOf(Relic), nullptr);
	EXPECT_TRUE(Relic->Label->IsLabelEnabled());
	EXPECT_TRUE(Relic->Label->bTargetVisibilityCheck);
	EXPECT_FALSE(Relic->Label->bAvoidPlayer);
	EXPECT_EQ(HostManager()->GetDiscoverableComponent(), Discoverable) << "the object in focus is scanned";
	EXPECT_EQ(HostManager()->GetFocusedInteractable(), nullptr) << "and not focused for use";
	EXPECT_TRUE(Discoverable->IsDiscovering());

	// A scan of 1 s reaches half in 30 frames in the held-scan test, so 0.5 s takes about 30. The
	// limit of 60 leaves as many again.
	ASSERT_TRUE(StepUntilDiscovered(Relic, 60));
	// The whole list is compared, so a stray "failure" or "end progress" in a successful scan
	// would fail here.
	EXPECT_EQ(Relic->Events, (TArray<FString>{TEXT("begin"), TEXT("progress"), TEXT("end"), FString::Printf(TEXT("success by %s"), *HostCharacter()->GetName())}));
	EXPECT_EQ(Posted(Begin), 1);
	EXPECT_EQ(Posted(Success), 1);
	EXPECT_EQ(Posted(Failure), 0);
	EXPECT_TRUE(UCorvainGameplayStatics::GetPersistentGameplayFlag(World, RelicFlag));
	EXPECT_NE(UCorvainSaveGame::Get(World)->Stats.FindThingStats(TEXT("DiscoveryTestRelic")), nullptr) << "a new kind is counted";
	EXPECT_EQ(Relic->Label->GetContentWidget(), nullptr) << "the label's own (none) is back";
	EXPECT_FALSE(Relic->Label->bTargetVisibilityCheck);
	// The focus is checked only after further frames, once the manager has had a chance to choose
	// again.
	Step(2);
	EXPECT_EQ(HostManager()->GetFocusedInteractable(), Relic->Sphere) << "discovered, it takes the focus for use";

	// A new actor of the same class, never scanned itself: it shares the flag stored by the first.
	ADiscoveryTestRelic* Another = SpawnRelic(FVector(150.f, 50.f, 0.f), MakeAsset(true, 0.5f));
	Step(2);
	EXPECT_TRUE(Another->Discoverable->IsDiscovered()) << "the stored flag covers every object of the name";
	EXPECT_FALSE(Another->Discoverable->bDiscoveryVisibility);
}

TEST_F(FDiscoveryTest, ReleasingAHeldScanEarlyStartsItOverWithOneFailureSound)
{
	ADiscoveryTestRelic* Relic = SpawnRelic(FVector(150.f, 0.f, 0.f), MakeAsset(false, 1.f));
	Step(2);
	UDiscoverableComponent* Discoverable = Relic->Discoverable;
	// IsDiscovering tells that the relic is the one being scanned, not that progress is made: it
	// is true here while the progress stays 0.
	ASSERT_TRUE(Discoverable->IsDiscovering());
	Step(20);
	EXPECT_FLOAT_EQ(Discoverable->GetDiscoveryProgress(), 0.f) << "a held scan waits for the input";

	HostManager()->BeginDiscover();
	EXPECT_TRUE(WidgetOf(Relic)->bManualDiscoveryShown);
	Step(30);
	// 30 frames of a 1 s scan give 0.5; the tolerance of 0.05 is worth three frames.
	EXPECT_NEAR(Discoverable->GetDiscoveryProgress(), 0.5f, 0.05f);
	EXPECT_NEAR(WidgetOf(Relic)->ShownProgress, 0.5f, 0.05f);
	HostManager()->EndDiscover();
	// No frame runs between the release and this check, so EndDiscover itself has to reset the
	// progress.
	EXPECT_FLOAT_EQ(Discoverable->GetDiscoveryProgress(), 0.f) << "the full time again";
	EXPECT_EQ(Posted(Failure), 1);
	Step(20);
	EXPECT_EQ(Posted(Failure), 1) << "once";
	EXPECT_FALSE(Discoverable->IsDiscovered());

	HostManager()->BeginDiscover();
	// The full second is needed again, about 60 frames, and 90 leaves room for it.
	ASSERT_TRUE(StepUntilDiscovered(Relic, 90));
	EXPECT_EQ(Posted(Failure), 1);
	EXPECT_EQ(Posted(Begin), 2) << "each held stretch starts the progress";
}

TEST_F(FDiscoveryTest, TurningToAnotherObjectEndsTheScanWithoutSuccess)
{
	ADiscoveryTestRelic* Ahead = SpawnRelic(FVector(150.f, 0.f, 0.f), MakeAsset(true, 5.f));
	// Its own class gives it a flag of its own, and 800 to the side keeps the player out of its
	// sphere. At 5 s neither scan can finish in the 13 frames of this test.
	ADiscoveryTestRelic* Other = SpawnRelic<ADiscoveryTestNamedRelic>(FVector(150.f, 800.f, 0.f), MakeAsset(true, 5.f));
	Step(10);
	ASSERT_EQ(HostManager()->GetDiscoverableComponent(), Ahead->Discoverable);
	EXPECT_GT(Ahead->Discoverable->GetDiscoveryProgress(), 0.f);

	// The same 800 as the offset between the relics, so the other one now lies exactly where the
	// first did: 150 ahead.
	HostCharacter()->SetActorLocation(HostCharacter()->GetActorLocation() + FVector(0.f, 800.f, 0.f));
	Step(3);
	EXPECT_EQ(HostManager()->GetDiscoverableComponent(), Other->Discoverable) << "the object now before the player is scanned";
	EXPECT_FALSE(Ahead->Discoverable->IsDiscovering());
	EXPECT_FALSE(Ahead->Discoverable->IsDiscovered());
	EXPECT_FLOAT_EQ(Ahead->Discoverable->GetDiscoveryProgress(), 0.f);
	// Last() needs a non-empty array, so an empty one has to end the test here.
	ASSERT_FALSE(Ahead->Events.IsEmpty());
	EXPECT_EQ(Ahead->Events.Last(), TEXT("failure"));
	EXPECT_EQ(Posted(Failure), 1);
}

TEST_F(FDiscoveryTest, OnlyObjectsNearInViewAndOfAKindThatShowsAWidgetShowTheirDiscoveryLabel)
{
	const struct
	{
		const TCHAR* Name;
		FVector Offset;
		bool bWidget;
		const TCHAR* Frustum;
		const TCHAR* Cache;
		// bNear is membership in the manager's set, bShown whether the label shows. They differ in
		// the last row: a kind without a widget is in the set but shows nothing.
		bool bNear;
		bool bShown;
	} Rows[] = {
		{TEXT("in front"), FVector(600.f, 0.f, 0.f), true, TEXT("1"), TEXT("1"), true, true},
		{TEXT("behind"), FVector(-600.f, 0.f, 0.f), true, TEXT("1"), TEXT("1"), false, false},
		{TEXT("behind, without the view test"), FVector(-600.f, 0.f, 0.f), true, TEXT("0"), TEXT("1"), true, true},
		{TEXT("behind, without the cache (no view test)"), FVector(-600.f, 0.f, 0.f), true, TEXT("1"), TEXT("0"), true, true},
		{TEXT("in front beyond 2400"), FVector(2450.f, 0.f, 0.f), true, TEXT("1"), TEXT("1"), false, false},
		{TEXT("a kind without a widget"), FVector(600.f, 0.f, 0.f), false, TEXT("1"), TEXT("1"), true, false},
	};
	for (const auto& Row : Rows)
	{
		// Both variables are set for every row, because the values of the row before would
		// otherwise stay in force.
		SetVariable(TEXT("ZRN.EnableDiscoverableFrustumCheck"), Row.Frustum);
		SetVariable(TEXT("ZRN.EnableDiscoverableCache"), Row.Cache);
		// 30 s cannot run out in these few frames. A finished scan would store the flag the relics
		// share, and the later rows would find theirs already discovered.
		ADiscoveryTestRelic* Relic = SpawnRelic(Row.Offset, MakeAsset(true, 30.f, Row.bWidget));
		Step(2);
		EXPECT_EQ(Relic->Discoverable->bDiscoveryVisibility, Row.bShown) << Row.Name;
		EXPECT_EQ(Relic->Discoverable->IsDiscoveryRequired(), Row.bWidget) << Row.Name;
		EXPECT_EQ(HostManager()->Discoverables.Contains(Relic->Discoverable), Row.bNear) << Row.Name;
		// Each row clears up after itself, so the next one starts with an empty set.
		Relic->Destroy();
		Step(2);
		EXPECT_TRUE(HostManager()->Discoverables.IsEmpty()) << Row.Name << ": a destroyed discoverable leaves the set";
	}
}

TEST_F(FDiscoveryTest, TheFlagIsTheObjectsDiscoveryNameElseItsClassAndATransientOneIsNeverStored)
{
	EXPECT_EQ(UDiscoverableComponent::MakeDiscoveryFlag(TEXT("")), NAME_None) << "an empty name makes no flag";
	EXPECT_EQ(UDiscoverableComponent::MakeDiscoveryFlag(TEXT("Relic")), FName(TEXT("Discovery_Relic")));

	// 3000 up is beyond the 2400 at which the label test expects nothing to show, and no frame is
	// stepped, so the state changes only through the calls made here.
	ADiscoveryTestNamedRelic* Named = SpawnRelic<ADiscoveryTestNamedRelic>(FVector(0.f, 0.f, 3000.f), MakeAsset(true, 1.f));
	Named->DiscoveryName = TEXT("Altar");
	Named->Discoverable->UpdateDiscoveryState();
	EXPECT_EQ(Named->Discoverable->GetDiscoveryFlag(), FName(TEXT("Discovery_Altar")));
	Named->DiscoveryName = NAME_None;
	Named->Discoverable->UpdateDiscoveryState();
	EXPECT_EQ(Named->Discoverable->GetDiscoveryFlag(), FName(TEXT("Discovery_DiscoveryTestNamedRelic"))) << "no name of its own: the class name";

	ADiscoveryTestRelic* Transient = SpawnRelic(FVector(0.f, 0.f, 3000.f), MakeAsset(true, 1.f));
	// Has to be set before Discover, which is where the flag would be stored.
	Transient->Discoverable->DiscoveryTransient = true;
	Transient->Discoverable->Discover();
	EXPECT_TRUE(Transient->Discoverable->IsDiscovered());
	// Discover is called without a pawn, hence "None", and with no scan before it, so success is
	// the only event.
	EXPECT_EQ(Transient->Events, TArray<FString>{TEXT("success by None")});
	// The same flag that the automatic scan of a plain relic does store.
	EXPECT_FALSE(UCorvainGameplayStatics::GetPersistentGameplayFlag(World, RelicFlag)) << "a transient discovery is not stored";
}
