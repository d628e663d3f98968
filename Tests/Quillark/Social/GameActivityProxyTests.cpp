// The three game-activity nodes against a scripted platform: what they hand it, the one pin each
// fires, and the Blueprint warnings of the lookups that fail.
#include "GameActivityTestTypes.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerState.h"
#include "Logging/CapturedLog.h"
#include "Online/OnlineTestPlatform.h"
#include "OnlineSubsystemModule.h"
#include "UI/Social/GameActivityEndCallbackProxy.h"
#include "UI/Social/GameActivityParams.h"
#include "UI/Social/GameActivitySetAvailabilityCallbackProxy.h"
#include "UI/Social/GameActivityStartCallbackProxy.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>

namespace
{
	// A name of its own, so the scripted platform can be made the default subsystem for a test and
	// swapped out again afterwards.
	const FName PlatformName(TEXT("GameActivityNodes"));

	std::string Str(const FString& Text) { return TCHAR_TO_UTF8(*Text); }

	class FGameActivityProxyTest : public FGameWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			Platform = MakeUnique<FOnlineTestPlatform>(PlatformName);
			// Read before the switch on the next line. Read after it, this would hold the test's
			// own name, and TearDown would restore that instead of the earlier default.
			SavedDefault = FOnlineSubsystemModule::Get().GetDefaultSubsystemName();
			IOnlineSubsystem::ChangeDefaultSubsystem(PlatformName);
			FGameWorldTest::SetUp();
			ASSERT_NE(Host->PlayerState, nullptr);
			// The nodes find the local player through the net id on its player state, so the state
			// gets the id of the platform's host. Without a valid id a node fails before it calls
			// the platform.
			Host->PlayerState->SetUniqueId(FUniqueNetIdRepl(Platform->Host().GetUserId()));
			Pins = NewObject<UGameActivityPinRecorder>();
			// Rooted because this fixture is no UObject: its plain pointer keeps nothing alive,
			// and one test runs a garbage collection and then reads the pins.
			Pins->AddToRoot();
		}

		virtual void TearDown() override
		{
			Pins->RemoveFromRoot();
			// The world ends while the test platform is still the default. The old default comes
			// back next, and the platform object goes last, so the default name does not outlive
			// the platform behind it.
			FGameWorldTest::TearDown();
			IOnlineSubsystem::ChangeDefaultSubsystem(SavedDefault);
			Platform.Reset();
		}

		// For nodes whose pins carry just the activity id. The proxy is rooted here, so the test
		// that binds it has to take it off the root again.
		template <typename ProxyType>
		ProxyType* Bind(ProxyType* Proxy)
		{
			Proxy->AddToRoot();
			Proxy->OnSuccess.AddDynamic(Pins, &UGameActivityPinRecorder::OnSuccess);
			Proxy->OnFailure.AddDynamic(Pins, &UGameActivityPinRecorder::OnFailure);
			return Proxy;
		}

		// A dynamic delegate binds only to a function of its own signature, and the end node's
		// pins carry an outcome as well, so they need the recorder's two-parameter handlers.
		UGameActivityEndCallbackProxy* BindEnd(UGameActivityEndCallbackProxy* Proxy)
		{
			Proxy->AddToRoot();
			Proxy->OnSuccess.AddDynamic(Pins, &UGameActivityPinRecorder::OnEndSuccess);
			Proxy->OnFailure.AddDynamic(Pins, &UGameActivityPinRecorder::OnEndFailure);
			return Proxy;
		}

		// Joins the pins in the order they fired. One comparison therefore checks their number,
		// order and content, and an empty text means that none has fired.
		std::string PinsText() const { return Str(FString::Join(Pins->Pins, TEXT(" | "))); }
		// Needs at least one recorded call, so it is read after an Activate that is expected to
		// reach the platform.
		std::string LastCall() { return Str(Platform->Calls().Last().Name + TEXT(" ") + Platform->Calls().Last().Args); }

		TUniquePtr<FOnlineTestPlatform> Platform;
		FName SavedDefault;
		UGameActivityPinRecorder* Pins = nullptr;
	};
}

TEST(GameActivityParams, ValuesBecomeNumbersFlagsOrTexts)
{
	struct FCase
	{
		const TCHAR* Value;
		EOnlineKeyValuePairDataType::Type Type;
		const char* AsText;
	};
	// The value picks the type, not its spelling: 2.0 has no fraction and becomes the Int64 2,
	// while 1.5 keeps its fraction and stays a Double. True and false match in any letter case and
	// print in lower case; other words and the empty text stay strings.
	const FCase Cases[] = {
		{TEXT("1.5"), EOnlineKeyValuePairDataType::Double, "1.5"},
		{TEXT("2"), EOnlineKeyValuePairDataType::Int64, "2"},
		{TEXT("2.0"), EOnlineKeyValuePairDataType::Int64, "2"},
		{TEXT("-7"), EOnlineKeyValuePairDataType::Int64, "-7"},
		{TEXT("TRUE"), EOnlineKeyValuePairDataType::Bool, "true"},
		{TEXT("fAlSe"), EOnlineKeyValuePairDataType::Bool, "false"},
		{TEXT("yes"), EOnlineKeyValuePairDataType::String, "yes"},
		{TEXT(""), EOnlineKeyValuePairDataType::String, ""},
		// Past the 64-bit range a whole number stays a double rather than wrapping.
		{TEXT("99999999999999999999"), EOnlineKeyValuePairDataType::Double, nullptr},
	};
	for (const FCase& Case : Cases)
	{
		const FVariantData Value = FGameActivityParams::ToVariant(Case.Value);
		EXPECT_EQ(Value.GetType(), Case.Type) << Str(Case.Value);
		// A null text marks a row where only the type is checked, as the printed form of so large
		// a double is not fixed here.
		if (Case.AsText != nullptr)
		{
			EXPECT_EQ(Str(Value.ToString()), Case.AsText) << Str(Case.Value);
		}
	}
	FGameActivityParams Params;
	Params.Params.Add(TEXT("Depth"), TEXT("3"));
	Params.Params.Add(TEXT("Hard"), TEXT("True"));
	const TMap<FString, FVariantData> EventParams = Params.ToEventParams();
	ASSERT_EQ(EventParams.Num(), 2);
	// Variants are equal only when their types match too, so the cast matters: a 32-bit 3 would
	// not equal the stored 64-bit one.
	EXPECT_EQ(EventParams.FindChecked(TEXT("Depth")), FVariantData(static_cast<int64>(3)));
	EXPECT_EQ(EventParams.FindChecked(TEXT("Hard")), FVariantData(true));
}

TEST(GameActivityOutcome, FailedAndCancelledPassAndEveryOtherValueIsCompleted)
{
	EXPECT_EQ(UGameActivityEndCallbackProxy::ToPlatformOutcome(EGameActivityOutcome::Completed), EOnlineActivityOutcome::Completed);
	EXPECT_EQ(UGameActivityEndCallbackProxy::ToPlatformOutcome(EGameActivityOutcome::Failed), EOnlineActivityOutcome::Failed);
	EXPECT_EQ(UGameActivityEndCallbackProxy::ToPlatformOutcome(EGameActivityOutcome::Cancelled), EOnlineActivityOutcome::Cancelled);
	// The cast makes a value beyond the three named above, which has to take the fallback.
	EXPECT_EQ(UGameActivityEndCallbackProxy::ToPlatformOutcome(static_cast<EGameActivityOutcome>(7)), EOnlineActivityOutcome::Completed);
}

TEST_F(FGameActivityProxyTest, EachNodeMakesOneCallAndFiresOnePinByItsAnswer)
{
	FGameActivityParams Params;
	Params.Params.Add(TEXT("Depth"), TEXT("2.0"));
	UGameActivityStartCallbackProxy* Start = Bind(UGameActivityStartCallbackProxy::StartGameActivity(World, Host, TEXT("Act1"), Params));
	// The parameters are converted when the node is made: the text 2.0 is already the whole number
	// 2 before Activate sends anything.
	EXPECT_EQ(Start->GetEventParams().FindChecked(TEXT("Depth")), FVariantData(static_cast<int64>(2)));
	Start->Activate();
	EXPECT_EQ(LastCall(), "StartActivity Act1");
	EXPECT_EQ(PinsText(), "") << "the pin waits for the platform's answer";
	Platform->Pump();
	EXPECT_EQ(PinsText(), "Success Act1");

	UGameActivityEndCallbackProxy* End = BindEnd(UGameActivityEndCallbackProxy::EndGameActivity(World, Host, TEXT("Act1"), static_cast<EGameActivityOutcome>(9), Params));
	End->Activate();
	EXPECT_EQ(LastCall(), "EndActivity Act1 0") << "an unknown outcome is passed as Completed";
	Platform->Pump();
	EXPECT_EQ(PinsText(), "Success Act1 | Success Act1 9") << "the pin carries the outcome as given";

	UGameActivitySetAvailabilityCallbackProxy* Available = Bind(UGameActivitySetAvailabilityCallbackProxy::SetGameActivityAvailability(World, Host, TEXT("Act2"), false));
	// Set before Activate, because it applies to the next call of that name. The call is still
	// made and recorded; the failure reaches the pin with the pump.
	Platform->FailNext(TEXT("SetActivityAvailability"));
	Available->Activate();
	EXPECT_EQ(LastCall(), "SetActivityAvailability Act2 false");
	Platform->Pump();
	// The recorder is not cleared between the nodes, so the text grows by one entry for each. A
	// node that fired both pins, or one pin twice, would show up here.
	EXPECT_EQ(PinsText(), "Success Act1 | Success Act1 9 | Failure Act2");
	EXPECT_EQ(Platform->Calls().Num(), 3);
	for (UObject* Proxy : {static_cast<UObject*>(Start), static_cast<UObject*>(End), static_cast<UObject*>(Available)})
	{
		Proxy->RemoveFromRoot();
	}
}

TEST_F(FGameActivityProxyTest, AMissingPlayerStateOrNetIdFailsAtOnceWithItsWarning)
{
	struct FCase
	{
		const char* Warning;
		TFunction<void()> Break;
	};
	// Each Break spoils one lookup. The first takes the player state away; the second leaves it in
	// place but empties its net id, so the node gets past the first check and stops at the next.
	const FCase Cases[] = {
		{"EndGameActivityObject - Invalid player state", [this] { Host->PlayerState = nullptr; }},
		{"EndGameActivityObject - Cannot map local player to unique net ID", [this] { Host->PlayerState->SetUniqueId(FUniqueNetIdRepl()); }},
	};
	APlayerState* const PlayerState = Host->PlayerState;
	for (const FCase& Case : Cases)
	{
		Pins->Pins.Reset();
		// Put back before Break runs: the first case leaves a null player state, and the second
		// one dereferences it.
		Host->PlayerState = PlayerState;
		Case.Break();
		FCapturedLog Script(TEXT("LogScript"));
		UGameActivityEndCallbackProxy* End = BindEnd(UGameActivityEndCallbackProxy::EndGameActivity(World, Host, TEXT("Act3"), EGameActivityOutcome::Failed, FGameActivityParams()));
		End->Activate();
		// There is no pump: with no platform call to wait for, the failure pin fires inside
		// Activate. The 1 is the Failed outcome as it was given.
		EXPECT_EQ(PinsText(), "Failure Act3 1") << Case.Warning;
		EXPECT_EQ(Script.CountLinesWith(Case.Warning), 1) << Case.Warning;
		// A single line shows that the node stops at the first failed lookup and adds no warnings
		// from later ones.
		EXPECT_EQ(Script.Lines.size(), 1u) << Case.Warning;
		End->RemoveFromRoot();
	}
	Host->PlayerState = PlayerState;
	EXPECT_EQ(Platform->Calls().Num(), 0);
}

TEST_F(FGameActivityProxyTest, APlatformWithoutActivitiesOrNoPlatformFailsWithItsWarning)
{
	// The default subsystem without an activities interface.
	IOnlineSubsystem::ChangeDefaultSubsystem(TEXT("Null"));
	{
		FCapturedLog Script(TEXT("LogScript"));
		UGameActivityStartCallbackProxy* Start = Bind(UGameActivityStartCallbackProxy::StartGameActivity(World, Host, TEXT("Act4"), FGameActivityParams()));
		Start->Activate();
		EXPECT_EQ(PinsText(), "Failure Act4");
		EXPECT_EQ(Script.CountLinesWith("StartGameActivityObject - GameActivities not supported by Online Subsystem"), 1);
		Start->RemoveFromRoot();
	}
	// No default subsystem at all.
	IOnlineSubsystem::ChangeDefaultSubsystem(TEXT("NoSuchPlatform"));
	{
		// A new capture in its own scope, so the count below covers this node's warning and not
		// the one before.
		FCapturedLog Script(TEXT("LogScript"));
		UGameActivitySetAvailabilityCallbackProxy* Available = Bind(UGameActivitySetAvailabilityCallbackProxy::SetGameActivityAvailability(World, Host, TEXT("Act5"), true));
		Available->Activate();
		EXPECT_EQ(PinsText(), "Failure Act4 | Failure Act5");
		EXPECT_EQ(Script.CountLinesWith("SetGameActivityAvailabilityObject - Invalid or uninitialized OnlineSubsystem"), 1);
		Available->RemoveFromRoot();
	}
}

TEST_F(FGameActivityProxyTest, AnAnswerAfterTheNodeIsGoneIsDropped)
{
	UGameActivityStartCallbackProxy* Start = Bind(UGameActivityStartCallbackProxy::StartGameActivity(World, Host, TEXT("Act6"), FGameActivityParams()));
	Start->Activate();
	// A rooted object survives collection, so the root set by Bind has to go before the node can
	// be destroyed with its call still unanswered.
	Start->RemoveFromRoot();
	Start->MarkAsGarbage();
	CollectGarbage();
	Platform->Pump();
	EXPECT_EQ(PinsText(), "");
}
