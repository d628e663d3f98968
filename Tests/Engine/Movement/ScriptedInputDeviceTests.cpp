#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/InputScript.h"
#include "GameFramework/InputScriptConditions.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/ScriptedInputDevice.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Logging/CapturedLog.h"
#include "MovementTestWorld.h"

namespace
{
	FInputScript ParseScript(const TCHAR* Text)
	{
		FInputScript Script;
		FString Error;
		EXPECT_TRUE(FInputScript::Parse(Text, TEXT("Test.txt"), {}, Script, Error)) << *Error;
		return Script;
	}
}

TEST(InputScript, RefusesALineThatDoesNotParseNamingFileAndLine)
{
	struct FCase
	{
		const TCHAR* Text;
		const TCHAR* Error;
	};
	const FCase Cases[] = {
		{TEXT("F0 down W\n\nF1 jump W\n"), TEXT("Test.txt:3: unknown event \"jump\"")},
		{TEXT("; comment\nX5 down W\n"), TEXT("Test.txt:2: expected \"F<frame>\" or \"T<seconds>\"")},
		{TEXT("F-1 down W\n"), TEXT("Test.txt:1: expected")},
		{TEXT("T1.5.2 down W\n"), TEXT("Test.txt:1: expected")},
		{TEXT("F0 down\n"), TEXT("Test.txt:1: \"down\" takes 1 argument")},
		{TEXT("F0 axis MouseX\n"), TEXT("Test.txt:1: \"axis\" takes 2 arguments")},
		{TEXT("F0 axis MouseX fast\n"), TEXT("Test.txt:1: \"fast\" is not an axis value")},
		{TEXT("F0 down W+S\n"), TEXT("Test.txt:1: \"W+S\" is not a key name")},
		{TEXT("F0 down Q\n"), TEXT("Test.txt:1: no input mapping uses the key Q")},
		{TEXT("F5 down W\nF4 up W\n"), TEXT("Test.txt:2: the stamp goes back in time (line 1 is later)")},
		{TEXT("F5 end\nF6 down W\n"), TEXT("Test.txt:2: an event after \"end\"")},
		{TEXT("; nothing\n"), TEXT("Test.txt: the input script has no events")},
		{TEXT("F0 wait\n"), TEXT("Test.txt:1: \"wait\" takes a condition")},
		{TEXT("F0 wait NoSuchCondition\n"), TEXT("Test.txt:1: unknown condition \"NoSuchCondition\"")},
		{TEXT("F0 wait TestGate W+S\n"), TEXT("Test.txt:1: \"W+S\" is not a word of a condition")},
		{TEXT("F0 exec\n"), TEXT("Test.txt:1: \"exec\" takes a command")},
	};
	const FInputScriptConditions::FRegistration Gate(TEXT("TestGate"), [](UWorld&, const TArray<FString>&) { return true; });
	const TArray<FKey> KnownKeys = {FKey(TEXT("W")), FKey(TEXT("MouseX"))};
	for (const FCase& Case : Cases)
	{
		FInputScript Script;
		FString Error;
		EXPECT_FALSE(FInputScript::Parse(Case.Text, TEXT("Test.txt"), KnownKeys, Script, Error)) << Case.Text;
		EXPECT_TRUE(Error.StartsWith(Case.Error)) << Case.Text << " gave: " << *Error;
	}
	FString Error;
	FInputScript Script;
	EXPECT_FALSE(FInputScript::LoadFile(TEXT("/nonexistent/Script.txt"), {}, Script, Error));
	EXPECT_EQ(Error, TEXT("/nonexistent/Script.txt: cannot read the input script"));

	// A NUL would cut the script short unseen; a file past the bound is not read at all.
	FString Nul = TEXT("F0 down W\nF1 up W");
	Nul.AppendChar(TCHAR(0));
	Nul += TEXT("\nF2 down W\n");
	EXPECT_FALSE(FInputScript::Parse(Nul, TEXT("Test.txt"), KnownKeys, Script, Error));
	EXPECT_EQ(Error, TEXT("Test.txt:2: the line holds a NUL character"));
	const FString Large = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("LargeInputScript.txt"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString::ChrN(static_cast<int32>(FInputScript::MaxFileBytes) + 1, TEXT(';')), *Large));
	EXPECT_FALSE(FInputScript::LoadFile(Large, {}, Script, Error));
	EXPECT_TRUE(Error.EndsWith(TEXT("bytes, more than the 4194304 an input script may have"))) << *Error;
	IFileManager::Get().Delete(*Large);
}

// An exec's command is the rest of its line, words joined by single spaces, up to a comment.
TEST(InputScript, AnExecKeepsItsCommandUpToTheComment)
{
	const FInputScript Script = ParseScript(TEXT("F2 exec  AimAssist   High /Game/Player/DA_X.DA_X ; turn it on\n"));
	ASSERT_EQ(Script.GetEvents().Num(), 1);
	EXPECT_EQ(Script.GetEvents()[0].Kind, FInputScriptEvent::EKind::Exec);
	EXPECT_EQ(Script.GetEvents()[0].Command, TEXT("AimAssist High /Game/Player/DA_X.DA_X"));
	EXPECT_EQ(Script.GetEvents()[0].Frame, 2);
}

class FScriptedInputDeviceTest : public FMovementWorldTest
{
protected:
	// One host frame: the device is polled before the world ticks, as the engine does.
	void Frame(FScriptedInputDevice& Device, int32 Frames = 1)
	{
		for (int32 Index = 0; Index < Frames; ++Index)
		{
			Device.Tick(DeltaSeconds);
			Device.SendControllerEvents();
			Step();
		}
	}
};

// The script's keys reach the pawn's bindings through the controller's player input: a held
// key reads every frame, a tap jumps (its key is down for one frame, so a jump that ends on
// release still starts), a held axis turns every frame until released; the clock starts only
// once the controller has a pawn.
TEST_F(FScriptedInputDeviceTest, PlaysItsEventsThroughThePlayerInputFromTheFirstFrameWithAPawn)
{
	APlayerController* PC = nullptr;
	FScriptedInputDevice Device(ParseScript(TEXT("F0 down W\nF3 up W ; stop\nF4 tap SpaceBar\nT0.1 axis MouseX 2\nF8 axis MouseX 0\n")), [&PC]() { return PC; });
	Frame(Device, 3);
	EXPECT_FALSE(Device.HasStarted());

	ATestCharacter* Character = SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	Step();
	Character->ForwardValues.Reset();
	const float StartYaw = PC->GetControlRotation().Yaw;
	Frame(Device, 4);
	EXPECT_EQ(Character->ForwardValues, (TArray<float>{1.f, 1.f, 1.f, 0.f}));
	Frame(Device, 2);
	EXPECT_TRUE(Character->GetCharacterMovement()->IsFalling());
	EXPECT_TRUE(Device.HasPendingInput());

	// T0.1 is frame 6 at 60 frames a second; the axis holds for frames 6 and 7 and is released on 8.
	Frame(Device, 4);
	EXPECT_NEAR(FRotator::NormalizeAxis(PC->GetControlRotation().Yaw - StartYaw), 2.f * 2.f * PC->InputYawScale, 1e-3f);
	EXPECT_TRUE(Device.IsFinished());
	EXPECT_FALSE(Device.HasPendingInput());
	EXPECT_EQ(Device.GetFrame(), 9);
}

// A wait holds back the events after it and stops the script's clock until its condition holds,
// while the held key stays held; the condition is asked with the player's world and the words
// after its name, and the stamps after the wait count the script's own frames.
TEST_F(FScriptedInputDeviceTest, AWaitHoldsTheScriptAndItsClockUntilItsConditionHolds)
{
	bool bOpen = false;
	TArray<FString> Asked;
	UWorld* AskedWorld = nullptr;
	const FInputScriptConditions::FRegistration Gate(TEXT("TestGate"), [&](UWorld& World, const TArray<FString>& Arguments) {
		AskedWorld = &World;
		Asked = Arguments;
		return bOpen;
	});
	APlayerController* PC = nullptr;
	FScriptedInputDevice Device(ParseScript(TEXT("F0 down W\nF2 wait testgate Grunt_1 Grunt_4\nF3 up W\n")), [&PC]() { return PC; });
	ATestCharacter* Character = SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	Step();
	Character->ForwardValues.Reset();
	Frame(Device, 8);
	EXPECT_TRUE(Device.IsWaiting());
	EXPECT_EQ(Device.GetFrame(), 2);
	EXPECT_EQ(AskedWorld, PC->GetWorld());
	EXPECT_EQ(Asked, (TArray<FString>{TEXT("Grunt_1"), TEXT("Grunt_4")}));
	EXPECT_EQ(Character->ForwardValues, TArray<float>({1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f, 1.f}));

	bOpen = true;
	Character->ForwardValues.Reset();
	Frame(Device, 3);
	EXPECT_FALSE(Device.IsWaiting());
	EXPECT_TRUE(Device.IsFinished());
	EXPECT_EQ(Device.GetFrame(), 4);
	EXPECT_EQ(Character->ForwardValues, TArray<float>({1.f, 0.f, 0.f}));
}

// An exec line whose command nothing takes says so with the script's file and line.
TEST_F(FScriptedInputDeviceTest, AnExecNothingTakesNamesItsScriptLine)
{
	APlayerController* PC = nullptr;
	FScriptedInputDevice Device(ParseScript(TEXT("F0 down W\n; a gap\nF1 exec NoSuchCommand 3\n")), [&PC]() { return PC; });
	SpawnControlledCharacter(FVector(0.f, 0.f, StandZ), PC);
	Step();
	FCapturedLog Log(TEXT("LogInputScript"));
	Frame(Device, 3);
	EXPECT_EQ(Log.CountLinesWith("Test.txt:3: exec \"NoSuchCommand 3\": nothing takes this command"), 1);
}
