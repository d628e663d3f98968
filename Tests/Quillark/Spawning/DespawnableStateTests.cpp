// An actor's state bytes: each value's tag and little-endian bytes as written, read back in the
// same order, and bytes that do not read back (they come from resume files) leaving the actor's
// values as they are.
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"

#include <climits>

namespace
{
	// Puts a despawnable component on a marker actor and lets a test play the actor's side. The
	// listener's Script runs whenever the component raises OnSerializeState, for saving and
	// restoring alike, so one kind of script serves both directions.
	class FDespawnableStateTest : public FRoomsWorldTest
	{
	protected:
		void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			Component = NewObject<UDespawnableActorComponent>(World->SpawnActor<ARoomsTestMarker>(), TEXT("Despawnable"));
			Component->RegisterComponent();
			Listener = NewObject<UStateScriptListener>();
			// The component's dynamic delegate holds its listener only weakly and the fixture
			// holds a raw pointer, so the root set has to keep it alive.
			Listener->AddToRoot();
			Component->OnSerializeState.AddDynamic(Listener, &UStateScriptListener::Handle);
		}

		void TearDown() override
		{
			Listener->RemoveFromRoot();
			FRoomsWorldTest::TearDown();
		}

		FDespawnedActorInfo Save(TFunction<void(IDespawnableActorSerializer&)> Script)
		{
			FDespawnedActorInfo Info;
			Listener->Script = MoveTemp(Script);
			Component->SaveState(Info);
			return Info;
		}

		// Takes the entry by reference because a failed restore marks it faulty. The script runs
		// within the call, so it may capture the caller's locals by reference.
		bool Restore(FDespawnedActorInfo& Info, TFunction<void(IDespawnableActorSerializer&)> Script)
		{
			Listener->Script = MoveTemp(Script);
			return Component->RestoreState(Info);
		}

		UDespawnableActorComponent* Component = nullptr;
		UStateScriptListener* Listener = nullptr;
	};
}

TEST_F(FDespawnableStateTest, ValuesWriteTheirTagAndBytesAndReadBack)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(IDespawnableActorSerializer&)> Write;
		TArray<uint8> Bytes;
	};
	// A row is a one-byte tag and its payload. "ab" has count 3 because the closing zero counts,
	// while the empty string has count 0 and no closing zero. The name's count FE FF FF FF is -2:
	// two UTF-16 units, A9 03 for the letter and 00 00 for the end.
	const FCase Cases[] = {
		{ TEXT("bool true, int 7"), [](IDespawnableActorSerializer& S) { bool B = true; int32 I = 7; S.SerializeBool(B); S.SerializeInt(I); },
			{ 0x04, 0x01, 0, 0, 0, 0x01, 0x07, 0, 0, 0 } },
		{ TEXT("the empty string"), [](IDespawnableActorSerializer& S) { FString Text; S.SerializeString(Text); }, { 0x09, 0, 0, 0, 0 } },
		{ TEXT("\"ab\""), [](IDespawnableActorSerializer& S) { FString Text = TEXT("ab"); S.SerializeString(Text); }, { 0x09, 0x03, 0, 0, 0, 0x61, 0x62, 0 } },
		{ TEXT("no actor class"), [](IDespawnableActorSerializer& S) { TSubclassOf<AActor> Class; S.SerializeActorClass(Class); }, { 0x0B, 0, 0, 0, 0 } },
		{ TEXT("a name beyond one byte a character: UTF-16, negative count"),
			[](IDespawnableActorSerializer& S) { FName Name(TEXT("\u03A9")); S.SerializeName(Name); }, { 0x08, 0xFE, 0xFF, 0xFF, 0xFF, 0xA9, 0x03, 0, 0 } },
		{ TEXT("a guid's four words"), [](IDespawnableActorSerializer& S) { FGuid Guid(1, 2, 3, 4); S.SerializeGuid(Guid); },
			{ 0x0A, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0 } },
	};
	for (const FCase& Case : Cases)
	{
		FDespawnedActorInfo Info = Save(Case.Write);
		EXPECT_EQ(Info.State, Case.Bytes) << Case.Name;
		// Only the first row, the one with tag 04 in front, makes two calls.
		EXPECT_EQ(Info.SerializationCallCount, Case.Bytes[0] == 0x04 ? 2 : 1) << Case.Name;
	}

	// Fixed and variable lengths are mixed, so a length read wrongly would shift each value after
	// it.
	FDespawnedActorInfo Info = Save([](IDespawnableActorSerializer& S)
	{
		bool B = true;
		FString Text = TEXT("ab");
		FName Name(TEXT("\u03A9"));
		TSubclassOf<AActor> Class;
		FVector Vector(1.f, 2.f, 3.f);
		S.SerializeBool(B);
		S.SerializeString(Text);
		S.SerializeName(Name);
		S.SerializeActorClass(Class);
		S.SerializeVector(Vector);
	});
	bool B = false;
	FString Text;
	FName Name;
	// Starts as a real class, so that reading back none is seen to overwrite it.
	TSubclassOf<AActor> Class = ARoomsTestMarker::StaticClass();
	FVector Vector = FVector::ZeroVector;
	// The reads follow the order of the writes; the bytes carry a type tag but no name to find a
	// value by.
	ASSERT_TRUE(Restore(Info, [&](IDespawnableActorSerializer& S)
	{
		EXPECT_TRUE(S.IsRespawn());
		S.SerializeBool(B);
		S.SerializeString(Text);
		S.SerializeName(Name);
		S.SerializeActorClass(Class);
		S.SerializeVector(Vector);
	}));
	EXPECT_TRUE(B);
	EXPECT_EQ(Text, TEXT("ab"));
	EXPECT_EQ(Name, FName(TEXT("\u03A9")));
	EXPECT_EQ(Class.Get(), nullptr) << "no class read back as none";
	EXPECT_EQ(Vector, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Info.SerializationCallCount, 5) << "a read leaves the entry as it was: a kept entry reads alike again";

	int32 Untouched = 5;
	Component->SerializeInt(Untouched);
	EXPECT_EQ(Untouched, 5) << "outside a save or restore nothing happens";
}

TEST_F(FDespawnableStateTest, BytesThatDoNotReadBackLeaveEveryLaterValue)
{
	// A tag, a string's count and what follows it.
	auto StringBytes = [](int32 Count, TArray<uint8> After, uint8 Tag = 0x09)
	{
		TArray<uint8> Bytes = { Tag };
		// Copies the count in the machine's own byte order, which matches the format on a
		// little-endian machine.
		Bytes.Append(reinterpret_cast<const uint8*>(&Count), 4);
		Bytes.Append(After);
		return Bytes;
	};
	struct FCase
	{
		const TCHAR* Name;
		TArray<uint8> Bytes;
		int32 Calls;
	};
	const TArray<uint8> IntSeven = { 0x01, 0x07, 0, 0, 0 };
	// The script below asks for a string and then an int. The first row has tag 03 where 09 is
	// due; the second allows 0 calls, so even the first read is one too many. INT_MIN cannot be
	// turned into a positive int32, so a length check must not depend on negating it. The last row
	// ends after two of the count's four bytes.
	const FCase Cases[] = {
		{ TEXT("a wrong tag"), { 0x03, 0, 0, 0x80, 0x3F }, 2 },
		{ TEXT("more reads than were written"), IntSeven, 0 },
		{ TEXT("a count past the end"), StringBytes(100, { 0x61, 0x62, 0 }), 2 },
		{ TEXT("a count of INT_MIN"), StringBytes(INT_MIN, { 0x61, 0x62, 0 }), 2 },
		{ TEXT("bytes cut short"), { 0x09, 0x03, 0 }, 2 },
	};
	for (const FCase& Case : Cases)
	{
		FDespawnedActorInfo Info;
		Info.State = Case.Bytes;
		Info.SerializationCallCount = Case.Calls;
		FString First = TEXT("kept");
		int32 Later = 42;
		EXPECT_FALSE(Restore(Info, [&](IDespawnableActorSerializer& S)
		{
			S.SerializeString(First);
			S.SerializeInt(Later);
		})) << Case.Name;
		EXPECT_TRUE(Info.bStateFaulty) << Case.Name;
		EXPECT_EQ(First, TEXT("kept")) << Case.Name;
		EXPECT_EQ(Later, 42) << Case.Name << ": nothing is read after a fault";
	}

	const char Path[] = "/Game/Gone.Gone";
	FDespawnedActorInfo Gone;
	// The path has 15 characters and sizeof adds the closing zero, so the count is 16, in the same
	// form as the strings above.
	Gone.State = StringBytes(sizeof(Path), TArray<uint8>(reinterpret_cast<const uint8*>(Path), sizeof(Path)), 0x0C);
	Gone.SerializationCallCount = 1;
	// Any live object will do here: it only has to be recognised afterwards.
	UObject* Texture = Listener;
	// Unlike the cases above, these bytes are well formed, so the restore succeeds although
	// nothing could be loaded.
	EXPECT_TRUE(Restore(Gone, [&](IDespawnableActorSerializer& S) { S.Serialize2DTexture(Texture); }));
	EXPECT_EQ(Texture, Listener) << "a texture whose path no longer loads leaves the caller's";
}
