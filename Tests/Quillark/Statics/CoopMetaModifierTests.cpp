/*
 * Has a client ask for meta-modifiers by name on its own character and checks, on the host's copy
 * of that character, which ones were made. The request starts at the client's owner component and
 * the host creates a modifier only if the loaded definitions know the name. Refused names leave
 * nothing behind except a shortened, rate-limited log line.
 */
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Logging/CapturedLog.h"
#include "Misc/Paths.h"
#include "Net/NetPairTest.h"
#include "StaticsTestTypes.h"

namespace
{
	// A co-op session whose client asks the host for meta-modifiers on its own character.
	class FCoopMetaModifierTest : public FNetPairTest
	{
	protected:
		virtual void ConfigureNetPair(FNetPairOptions& InOptions) override
		{
			InOptions.GameModeClass = AStaticsTestGameMode::StaticClass();
			InOptions.ServerGameInstanceClass = UStaticsTestGameInstance::StaticClass();
			InOptions.ClientGameInstanceClass = UStaticsTestGameInstance::StaticClass();
		}

		// The project's own definitions.
		static void SetUpTestSuite()
		{
			FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
			LoadItemDefinitions();
		}

		static void TearDownTestSuite() { FPaths::ResetDirectories(); }

		virtual void SetUp() override
		{
			FNetPairTest::SetUp();
			// Each machine has its own copy of the client's character, and both must exist before
			// a request can be sent from one and checked on the other.
			ASSERT_TRUE(StepUntil([&] { return ServerCharacter() && ClientCharacter(); }));
		}

		// The host's copy of the client's character, not the host player's own.
		APlayerCharacter* ServerCharacter() const { return ServerSidePC() ? Cast<APlayerCharacter>(ServerSidePC()->GetPawn()) : nullptr; }
		APlayerCharacter* ClientCharacter() const { return ClientPC() ? Cast<APlayerCharacter>(ClientPC()->GetPawn()) : nullptr; }
	};
}

TEST_F(FCoopMetaModifierTest, AClientsSpawnRequestsMakeOnlyDefinedModifiers)
{
	UMetaModifierOwnerComponent* ClientOwner = ClientCharacter()->GetMetaModifierOwner();
	UMetaModifierOwnerComponent* ServerOwner = ServerCharacter()->GetMetaModifierOwner();
	// The long name first: the burst is logged once, with the first refusal's name.
	const FName Refused[] = {FName(*(TEXT("MM_") + FString::ChrN(600, TEXT('x')))), FName(TEXT("MM_NoSuchModifier")), FName(TEXT("Curses"))};
	FCapturedLog Log(TEXT("LogMetaModifierOwner"));
	for (const FName& CodeName : Refused)
	{
		ClientOwner->SpawnMetaModifier(CodeName);
	}
	// A defined modifier asked for after them is made: the refused ones were dropped, not fatal.
	ClientOwner->SpawnMetaModifier(TEXT("MM_ExtraLife"));
	ASSERT_TRUE(StepUntil([&] { return ServerOwner->GetMetaModifier(TEXT("MM_ExtraLife")) != nullptr; }));
	EXPECT_TRUE(IsJoined());
	for (const FName& CodeName : Refused)
	{
		EXPECT_EQ(ServerOwner->GetMetaModifier(CodeName), nullptr) << *CodeName.ToString().Left(40);
	}
	// Counts every modifier on the character, so one made from a refused name under some other
	// name would be noticed too.
	EXPECT_EQ(ServerOwner->GetMetaModifiers().Num(), 1);
	for (const std::string& Line : Log.Lines)
	{
		// The long name has 603 characters, so a line that carried it whole would exceed 400.
		EXPECT_LT(Line.size(), 400u) << "a refused name is logged shortened";
	}
	EXPECT_EQ(Log.CountLinesWith("Server_SpawnMetaModifier dropped"), 1) << "refusals in a burst are logged once a second, not once each";
}
