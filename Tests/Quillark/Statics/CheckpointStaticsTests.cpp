/*
 * Runs the checkpoint calls of the gameplay statics on the host's character and reads back the
 * meta-modifier in which they keep their state. An update writes the actor, transform, biome and a
 * new GUID into that single modifier, and the queries compare their argument with what it holds.
 * The item definitions have to be loaded before the first update, because an undefined modifier is
 * not spawned. The tests cover overwriting, the zero GUID as a request for removal, and characters
 * that are null or being destroyed.
 */
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/ExtraLifeObjectComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "Misc/Paths.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	class FCheckpointStaticsTest : public FStaticsWorldTest
	{
	protected:
		// The checkpoint is a defined modifier of the project's content: only defined ones are spawned.
		static void SetUpTestSuite()
		{
			// The definitions are read from the project's content, so the project directory has to
			// be set before they are loaded. It is shared by the whole process, hence the reset
			// when the suite ends.
			FPaths::SetProjectDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/")));
			LoadItemDefinitions();
		}

		static void TearDownTestSuite() { FPaths::ResetDirectories(); }

		// Looks the modifier up anew on each call and gives null until a first update has made it.
		UMetaModifierComponent* Checkpoint() const
		{
			return Cast<UMetaModifierComponent>(HostCharacter()->GetMetaModifierOwner()->GetMetaModifier(TEXT("Checkpoint")));
		}
	};
}

TEST_F(FCheckpointStaticsTest, EachUpdateGivesTheOneCheckpointAFreshIdentity)
{
	// Set before the updates, because the checkpoint records the biome that is current when it is
	// made.
	GameState()->GetBiomeManager()->SetCurrentBiome(EBiome::Swamp);
	AActor* First = World->SpawnActor<AActor>();
	AActor* Second = World->SpawnActor<AActor>();
	// Only the second actor gets this component, so the required flag has to change from false to
	// true between the two updates.
	UExtraLifeObjectComponent* Required = NewObject<UExtraLifeObjectComponent>(Second);
	Required->RegisterComponent();
	EXPECT_FALSE(UStatics::HasActiveCheckpoint(HostCharacter()));

	const FGuid FirstGuid = UStatics::UpdateCheckpoint(HostCharacter(), First, FVector(1.f, 2.f, 3.f), FRotator(0.f, 90.f, 0.f));
	ASSERT_TRUE(FirstGuid.IsValid());
	EXPECT_TRUE(UStatics::HasActiveCheckpoint(HostCharacter()));
	EXPECT_FALSE(Checkpoint()->bExtraLifeObjectComponentRequired) << "the first actor has no extra-life object";
	const FGuid SecondGuid = UStatics::UpdateCheckpoint(HostCharacter(), Second, FVector(10.f, 20.f, 30.f), FRotator(0.f, 180.f, 0.f));
	EXPECT_NE(FirstGuid, SecondGuid);

	TArray<UMetaModifierComponent*> Modifiers;
	HostCharacter()->GetComponents(Modifiers);
	// Counted on the character's components, since a lookup by name would not reveal a second
	// modifier.
	EXPECT_EQ(Modifiers.Num(), 1) << "one checkpoint modifier, overwritten";
	const UMetaModifierComponent* Mod = Checkpoint();
	ASSERT_NE(Mod, nullptr);
	EXPECT_TRUE(Mod->bExtraLifeTransform);
	EXPECT_TRUE(Mod->ExtraLifeTransform.Equals(FTransform(FRotator(0.f, 180.f, 0.f), FVector(10.f, 20.f, 30.f)), 1e-3f));
	EXPECT_EQ(Mod->ExtraLifeActor, Second);
	EXPECT_TRUE(Mod->bExtraLifeObjectComponentRequired);
	EXPECT_EQ(Mod->ExtraLifeBiome, EBiome::Swamp);

	EXPECT_FALSE(UStatics::IsSelectedCheckpointGuid(HostCharacter(), FirstGuid));
	EXPECT_TRUE(UStatics::IsSelectedCheckpointGuid(HostCharacter(), SecondGuid));
	EXPECT_FALSE(UStatics::IsSelectedCheckpointGuid(HostCharacter(), FGuid())) << "the zero GUID never matches";
	EXPECT_TRUE(UStatics::IsSelectedCheckpoint(HostCharacter(), Second));
	EXPECT_FALSE(UStatics::IsSelectedCheckpoint(HostCharacter(), First));
	EXPECT_FALSE(UStatics::IsSelectedCheckpoint(HostCharacter(), nullptr));

	// The actor's room unloads: the pointer goes, the identity stays.
	Checkpoint()->ExtraLifeActor = nullptr;
	// The same question was answered false above, while an actor was stored. The pointers are
	// simply compared, so null now matches null; the GUID is what still identifies the checkpoint.
	EXPECT_TRUE(UStatics::IsSelectedCheckpoint(HostCharacter(), nullptr));
	EXPECT_TRUE(UStatics::IsSelectedCheckpointGuid(HostCharacter(), SecondGuid));
}

TEST_F(FCheckpointStaticsTest, TheZeroGuidAsksListenersToRemoveTheCheckpoint)
{
	// Made without an actor, so that any actor stored by the later call would be noticed.
	const FGuid Guid = UStatics::UpdateCheckpoint(HostCharacter(), nullptr, FVector::ZeroVector, FRotator::ZeroRotator);
	ASSERT_NE(Checkpoint(), nullptr);
	UModifierRemovedRecorder* Recorder = NewObject<UModifierRemovedRecorder>(World);
	HostCharacter()->GetMetaModifierOwner()->OnModifierRemoved.AddDynamic(Recorder, &UModifierRemovedRecorder::OnRemoved);

	// The actor and location passed along with the zero GUID are not stored. The call still
	// returns true, as the request was passed on to the listeners.
	EXPECT_TRUE(UStatics::UpdateCheckpointWithGUID(FGuid(), HostCharacter(), World->SpawnActor<AActor>(), FVector(5.f), FRotator::ZeroRotator));
	EXPECT_EQ(Recorder->Names, TArray<FName>{TEXT("Checkpoint")});
	EXPECT_EQ(Checkpoint()->ExtraLifeGuid, Guid) << "the modifier itself is left to the listeners";
	EXPECT_EQ(Checkpoint()->ExtraLifeActor, nullptr);
	EXPECT_TRUE(UStatics::HasActiveCheckpoint(HostCharacter()));
}

TEST_F(FCheckpointStaticsTest, MissingOrDyingCharactersHaveNoCheckpoint)
{
	EXPECT_EQ(UStatics::UpdateCheckpoint(nullptr, nullptr, FVector::ZeroVector, FRotator::ZeroRotator), FGuid());
	EXPECT_FALSE(UStatics::UpdateCheckpointWithGUID(FGuid::NewGuid(), nullptr, nullptr, FVector::ZeroVector, FRotator::ZeroRotator));
	EXPECT_FALSE(UStatics::HasActiveCheckpoint(nullptr));
	EXPECT_FALSE(UStatics::IsSelectedCheckpoint(nullptr, nullptr));
	EXPECT_FALSE(UStatics::IsSelectedCheckpointGuid(nullptr, FGuid::NewGuid()));

	// A valid checkpoint is made first, so the refusals after Destroy come from the character's
	// state and not from a missing modifier.
	const FGuid Guid = UStatics::UpdateCheckpoint(HostCharacter(), nullptr, FVector::ZeroVector, FRotator::ZeroRotator);
	APlayerCharacter* Dying = HostCharacter();
	// Destroy marks the actor at once but its memory stays until garbage collection, so the
	// pointer can still be handed to the calls below.
	Dying->Destroy();
	EXPECT_FALSE(UStatics::HasActiveCheckpoint(Dying));
	EXPECT_FALSE(UStatics::IsSelectedCheckpointGuid(Dying, Guid));
	EXPECT_EQ(UStatics::UpdateCheckpoint(Dying, nullptr, FVector::ZeroVector, FRotator::ZeroRotator), FGuid());
}
