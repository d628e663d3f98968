// A player's persistent data stream: every carrier keeps its own data across a level change, in
// the order the component fixes, and a stream that does not fit its bytes is read no further.
#include "Engine/World.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "GameFramework/Actor.h"
#include "GameModeTestTypes.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <gtest/gtest.h>

namespace
{
	class FPersistentDataTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PersistentDataTest"));
			// Actors are initialised before play begins, so those spawned later enter a running
			// world.
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
		}

		void TearDown() override { World->DestroyWorld(false); }

		// An owner with two identical carriers (two weapons of one make) and an attached actor
		// with one more; the bytes of each are 1, 2 and 3 times Seed.
		struct FPlayer
		{
			AActor* Owner = nullptr;
			UCorvainPersistentDataComponent* Data = nullptr;
			// In the order the stream is expected to use: the owner's two, then the attached
			// actor's one.
			TArray<UGameModeTestBytesComponent*> Carriers;
		};

		// Builds one side of a level change. Seed 10 gives the bytes 10, 20 and 30; seed 0 gives
		// three zeros, against which a loaded value stands out. Seeds above 85 would wrap the
		// third byte.
		FPlayer MakePlayer(uint8 Seed)
		{
			FPlayer Player;
			Player.Owner = World->SpawnActor<AActor>();
			Player.Data = NewObject<UCorvainPersistentDataComponent>(Player.Owner, TEXT("Data"));
			Player.Data->RegisterComponent();
			AActor* Attached = World->SpawnActor<AActor>();
			Attached->SetRootComponent(NewObject<USceneComponent>(Attached, TEXT("Root")));
			// Actors attach through their root components, so both need one before AttachToActor.
			Player.Owner->SetRootComponent(NewObject<USceneComponent>(Player.Owner, TEXT("Root")));
			Player.Owner->GetRootComponent()->RegisterComponent();
			Attached->GetRootComponent()->RegisterComponent();
			Attached->AttachToActor(Player.Owner, FAttachmentTransformRules::KeepWorldTransform);
			for (AActor* Actor : { Player.Owner, Player.Owner, Attached })
			{
				// Left unnamed so that the engine picks a unique name; the owner gets two carriers
				// of one class, which could not share a name.
				UGameModeTestBytesComponent* Carrier = NewObject<UGameModeTestBytesComponent>(Actor);
				Carrier->RegisterComponent();
				// Num() is still the count before this carrier is added, so the factors run 1, 2,
				// 3.
				Carrier->Bytes = { static_cast<uint8>(Seed * (Player.Carriers.Num() + 1)) };
				Player.Carriers.Add(Carrier);
			}
			return Player;
		}

		UWorld* World = nullptr;
	};
}

TEST_F(FPersistentDataTest, EachCarrierGetsItsOwnDataBackEvenWhenTwoAreAlike)
{
	FPlayer Source = MakePlayer(10);
	TArray<uint8> Stream;
	FMemoryWriter Writer(Stream);
	Source.Data->SerializeOwnerPersistentData(Writer);

	FPlayer Next = MakePlayer(0);
	FMemoryReader Reader(Stream);
	// The same call saves or restores depending on the archive, so the reader has to meet the
	// entries in the order the writer left them.
	Next.Data->SerializeOwnerPersistentData(Reader);
	EXPECT_TRUE(Next.Data->IsDataRestored());
	EXPECT_EQ(Next.Carriers[0]->Bytes, TArray<uint8>({ 10 }));
	EXPECT_EQ(Next.Carriers[1]->Bytes, TArray<uint8>({ 20 })) << "the second weapon keeps its own data";
	EXPECT_EQ(Next.Carriers[2]->Bytes, TArray<uint8>({ 30 })) << "the attached actor's carrier comes after the owner's";
}

TEST_F(FPersistentDataTest, AnEntryForAClassTheOwnerLacksIsSkipped)
{
	FPlayer Next = MakePlayer(0);
	TArray<uint8> Stream;
	FMemoryWriter Writer(Stream);
	// Builds a stream by hand: the number of entries, then for each a class path and a byte array.
	// The array's length is what lets a reader step over an entry whose class it cannot place.
	int32 Count = 2;
	FString Missing = TEXT("/Script/Quillark.NoSuchCarrier");
	TArray<uint8> Ignored = { 99 };
	FString Present = UGameModeTestBytesComponent::StaticClass()->GetPathName();
	TArray<uint8> Data;
	{
		// The carrier's data is itself a serialized array, so it is written into Data first and
		// Data then goes into the stream as a block.
		FMemoryWriter Inner(Data);
		TArray<uint8> Value = { 7 };
		Inner << Value;
	}
	Writer << Count << Missing << Ignored << Present << Data;

	FMemoryReader Reader(Stream);
	Next.Data->SerializeOwnerPersistentData(Reader);
	EXPECT_EQ(Next.Carriers[0]->Bytes, TArray<uint8>({ 7 }));
	// Both of the owner's carriers have the class of the second entry, but an entry is used up by
	// the first that matches.
	EXPECT_EQ(Next.Carriers[1]->LoadCount, 0) << "one entry, one carrier";
}

TEST_F(FPersistentDataTest, AStreamThatDoesNotFitItsBytesIsReadNoFurther)
{
	const FString Present = UGameModeTestBytesComponent::StaticClass()->GetPathName();
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FArchive&)> Write;
		// Loads expected over the three carriers together.
		int32 Loads;
	};
	const FCase Cases[] = {
		{ TEXT("a negative count"), [](FArchive& Ar) { int32 Count = -1; Ar << Count; }, 0 },
		{ TEXT("INT_MIN"), [](FArchive& Ar) { int32 Count = MIN_int32; Ar << Count; }, 0 },
		{ TEXT("a count beyond the bytes"), [](FArchive& Ar) { int32 Count = 1000000; Ar << Count; }, 0 },
		{ TEXT("a data length beyond the bytes"), [&Present](FArchive& Ar)
			{
				int32 Count = 1;
				FString Path = Present;
				// Stands where the length of the data array belongs and promises 5000 bytes,
				// though the stream ends right after it.
				int32 Length = 5000;
				Ar << Count << Path << Length;
			}, 0 },
		{ TEXT("a second entry cut short: the first is read"), [&Present](FArchive& Ar)
			{
				int32 Count = 2;
				FString Path = Present;
				TArray<uint8> Data;
				FMemoryWriter Inner(Data);
				TArray<uint8> Value = { 5 };
				Inner << Value;
				// The second entry ends after its path, so the first carrier has loaded 5 by the
				// time the reader stops.
				Ar << Count << Path << Data << Path;
			}, 1 },
	};
	for (const FCase& Case : Cases)
	{
		// A new player per case starts its load counts at zero.
		FPlayer Next = MakePlayer(0);
		TArray<uint8> Stream;
		FMemoryWriter Writer(Stream);
		Case.Write(Writer);
		FMemoryReader Reader(Stream);
		Next.Data->SerializeOwnerPersistentData(Reader);
		int32 Loads = 0;
		for (const UGameModeTestBytesComponent* Carrier : Next.Carriers)
		{
			Loads += Carrier->LoadCount;
		}
		EXPECT_EQ(Loads, Case.Loads) << Case.Name;
		EXPECT_EQ(Next.Carriers[1]->Bytes, TArray<uint8>({ 0 })) << Case.Name << ": a carrier not reached keeps its value";
	}
}

TEST_F(FPersistentDataTest, HoldersComeRootsOwnFirstAndReachGrandchildrenOnlyWhenAsked)
{
	FPlayer Player = MakePlayer(1);
	AActor* Child = Player.Carriers[2]->GetOwner();
	AActor* Grandchild = World->SpawnActor<AActor>();
	Grandchild->SetRootComponent(NewObject<USceneComponent>(Grandchild, TEXT("Root")));
	Grandchild->GetRootComponent()->RegisterComponent();
	Grandchild->AttachToActor(Child, FAttachmentTransformRules::KeepWorldTransform);
	UGameModeTestBytesComponent* Deep = NewObject<UGameModeTestBytesComponent>(Grandchild);
	Deep->RegisterComponent();

	TArray<UObject*> Holders;
	UCorvainPersistentDataComponent::GatherPersistentDataHolders(Player.Owner, true, Holders);
	EXPECT_EQ(Holders, TArray<UObject*>({Player.Carriers[0], Player.Carriers[1], Player.Carriers[2], Deep})) << "the root is walked last, sorted first";
	// Holders still has the four entries of the call before; three afterwards show that the array
	// is refilled, not appended to.
	UCorvainPersistentDataComponent::GatherPersistentDataHolders(Player.Owner, false, Holders);
	EXPECT_EQ(Holders, TArray<UObject*>({Player.Carriers[0], Player.Carriers[1], Player.Carriers[2]}));
	UCorvainPersistentDataComponent::GatherPersistentDataHolders(World->SpawnActor<AActor>(), true, Holders);
	EXPECT_TRUE(Holders.IsEmpty()) << "no holder at all";
	// Puts something in the array so that the call without a root has to clear it.
	Holders.Add(Deep);
	UCorvainPersistentDataComponent::GatherPersistentDataHolders(nullptr, true, Holders);
	EXPECT_TRUE(Holders.IsEmpty()) << "no root";
}
