/*
 * Collects the table's rows and runs the floods that test them. Registrars in the row files fill
 * one shared list during static initialization. For each test the fixture spawns two rifles and
 * waits for the client's copies; each case then compares host state and log lines from before and
 * after its flood.
 */
#include "HostileClientTest.h"

#include "Damage/DamageTestTypes.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameplayTagsManager.h"
#include "Logging/CapturedLog.h"
#include "Misc/Paths.h"
#include "Templates/UnrealTemplate.h"
#include "UObject/UObjectGlobals.h"

namespace HostileClient
{
	namespace
	{
		TArray<FRow>& MutableRows()
		{
			// Built on first use, so registrars can add rows whatever order the files' statics are
			// initialized in.
			static TArray<FRow> Rows;
			return Rows;
		}
	}

	const TArray<FRow>& GetRows()
	{
		return MutableRows();
	}

	FRowRegistrar::FRowRegistrar(UClass* (*StaticClass)(), const TCHAR* Function, const char* File, bool bPending)
	{
		MutableRows().Add(FRow{StaticClass, Function, File, bPending});
	}
}

void FHostileClientTest::SetUpTestSuite()
{
	ProcessNewlyLoadedUObjects();
	// Must come before the tag tree is built, which reads its configuration from the project
	// directory.
	FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/"));
	UGameplayTagsManager::Get().ConstructGameplayTagTree();
}

void FHostileClientTest::TearDownTestSuite()
{
	FPaths::ResetDirectories();
}

void FHostileClientTest::SetUp()
{
	FDamageCoopTest::SetUp();
	Rifle = SpawnOnServer<ADamageTestClipRifle>(ClientPawnOnServer());
	HostRifle = SpawnOnServer<ADamageTestClipRifle>(HostPawn());
	ASSERT_TRUE(StepUntil([&] { return ClientCopy<ADamageTestClipRifle>(Rifle) != nullptr && ClientCopy<ADamageTestClipRifle>(HostRifle) != nullptr; }));
	Step(2);
}

void FHostileClientTest::ExpectRefused(const FHostileCall& Call)
{
	const FString Before = Call.HostState();
	FCapturedLog Log(Call.Category);
	{
		// The guard restores the frame time before the settling steps.
		TGuardValue<float> Flood(DeltaSeconds, FloodFrameSeconds);
		for (int32 Frame = 0; Frame < FloodFrames; ++Frame)
		{
			for (int32 Sent = 0; Sent < CallsPerFloodFrame; ++Sent)
			{
				Call.Send();
			}
			Step();
		}
	}
	Step(3);
	EXPECT_EQ(Call.HostState(), Before) << Call.Name;
	EXPECT_EQ(Log.CountLinesWith(Call.Warning), 2) << Call.Name << ": one warning a second, not one a packet";
	// The first warning has nothing held back; the second counts the calls dropped since, so just
	// one line matches.
	EXPECT_EQ(Log.CountLinesWith("(0 more held back since the last warning)"), 1) << Call.Name;
	EXPECT_TRUE(IsJoined()) << Call.Name;
}

void FHostileClientTest::ExpectEachRefused(TArrayView<const FHostileCall> Cases)
{
	for (const FHostileCall& Case : Cases)
	{
		WaitOutLimiters(1.5f);
		// This call's warning comes before ExpectRefused starts capturing, so it isn't counted.
		Case.Send();
		WaitOutLimiters(1.5f);
		ExpectRefused(Case);
	}
}

void FHostileClientTest::WaitOutLimiters(float Seconds)
{
	TGuardValue<float> QuietFrames(DeltaSeconds, QuietFrameSeconds);
	AdvanceTime(Seconds);
}
