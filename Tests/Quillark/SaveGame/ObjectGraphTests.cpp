/*
 * Checks that an object graph written to bytes by UCorvainHelperLibrary reads back with the same
 * values and the same links between objects, and that malformed bytes are refused. The usual path
 * is to build a root in memory, turn it into bytes with Serialize, and read those into a second
 * object that the test creates itself. Input that must be exact, or that the writer would not
 * produce, is put together with FGraphBytes: a four-byte entry count, then the entries one after
 * another. The parameterised suite at the end runs one builder function per bad input through a
 * single test body.
 */
#include "CorvainHelperLibrary.h"
#include "GraphTestTypes.h"
#include "Misc/Paths.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
	// With no outer the node goes into the transient package, as roots do here; nodes a root
	// refers to are given that root as outer.
	UGraphTestNode* NewNode(UObject* Outer = nullptr, int32 Number = 0)
	{
		UGraphTestNode* Node = NewObject<UGraphTestNode>(Outer ? Outer : GetTransientPackage());
		Node->Number = Number;
		return Node;
	}

	// SerializeObject appends, so starting from an empty array leaves only this graph's bytes. A
	// graph the writer refuses therefore comes back as an empty array, which the reader rejects.
	TArray<uint8> Serialize(UObject* Root, const FCorvainCustomSerializer& Hook = nullptr)
	{
		TArray<uint8> Bytes;
		UCorvainHelperLibrary::SerializeObject(Root, Bytes, Hook);
		return Bytes;
	}

	// The count leads the graph with its highest byte first, so 0, 0, 0, 2 gives 2. Bytes must
	// hold at least four elements.
	uint32 EntryCount(const TArray<uint8>& Bytes)
	{
		return ((uint32)Bytes[0] << 24) | ((uint32)Bytes[1] << 16) | ((uint32)Bytes[2] << 8) | Bytes[3];
	}

	// Builds object-graph bytes by hand for inputs the writer never makes.
	struct FGraphBytes
	{
		TArray<uint8> Bytes;

		// Count is written as given and not compared with the entries appended later, which lets a
		// case claim more entries than it has.
		explicit FGraphBytes(uint32 Count) { Bytes.Append({(uint8)(Count >> 24), (uint8)(Count >> 16), (uint8)(Count >> 8), (uint8)Count}); }
		// Seven bits go into each byte, lowest group first, and the high bit says that another
		// byte follows: 300 becomes 0xAC, 0x02. The loop tests at its end so that 0 still yields
		// one byte.
		FGraphBytes& Packed(uint32 Value)
		{
			do
			{
				const uint8 Byte = (uint8)(Value & 0x7F);
				Value >>= 7;
				Bytes.Add(Value ? (uint8)(Byte | 0x80) : Byte);
			} while (Value);
			return *this;
		}
		// The length counts the terminator and is stored low byte first: "Tag" becomes 4, 0, 0, 0,
		// then its three characters and a zero. An empty string has length 1.
		FGraphBytes& Text(const FString& Value)
		{
			const int32 Len = Value.Len() + 1;
			Bytes.Append({(uint8)Len, (uint8)(Len >> 8), (uint8)(Len >> 16), (uint8)(Len >> 24)});
			Bytes.Append((const uint8*)*Value, Value.Len());
			Bytes.Add(0);
			return *this;
		}
		FGraphBytes& Int32(int32 Value)
		{
			Bytes.Append({(uint8)Value, (uint8)(Value >> 8), (uint8)(Value >> 16), (uint8)(Value >> 24)});
			return *this;
		}
		// Kind 2 opens an object entry. The caller must go on with the packed property count and
		// then a name and a value for each property.
		FGraphBytes& Object(const FString& ClassPath) { return Packed(2).Text(ClassPath); }
		// A value in the machine's own byte order, as the archive writes numbers.
		template <typename T>
		FGraphBytes& Raw(T Value)
		{
			// The width comes from T, so callers spell it out: Raw<int8>(-3) adds one byte, while
			// a bare -3 would be deduced as int and add four.
			Bytes.Append((const uint8*)&Value, sizeof(T));
			return *this;
		}
	};

	FString NodeClassPath() { return UGraphTestNode::StaticClass()->GetPathName(); }
}

TEST(ObjectGraph, NullReferencesShareOneNullEntry)
{
	UGraphTestNode* Root = NewNode();
	const TArray<uint8> Bytes = Serialize(Root);
	// First, Second, Payload.Ref and the three Slots are all null, yet together they add a single
	// entry to the table.
	EXPECT_EQ(EntryCount(Bytes), 2u) << "the root and one null entry";

	UGraphTestNode* Read = NewNode();
	// The reference starts out set, so finding it null afterwards proves that a stored null is
	// written over the old value and not skipped.
	Read->First = NewNode();
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Bytes));
	EXPECT_EQ(Read->First, nullptr);
	EXPECT_EQ(Read->Second, nullptr);
}

TEST(ObjectGraph, SharedBackAndForwardReferencesKeepTheirShape)
{
	UGraphTestNode* Root = NewNode(nullptr, 1);
	UGraphTestNode* A = NewNode(Root, 2);
	UGraphTestNode* B = NewNode(Root, 3);
	Root->First = A;
	Root->Second = B;
	A->First = B;           // forward: B's entry comes after A's
	A->Second = Root;       // back to the root
	B->First = A;           // backward
	B->Second = B;          // itself
	// Repeats and a null in one array: each element has to come back in its own position, not as a
	// set of distinct objects.
	Root->Targets = {B, A, B, nullptr};
	const TArray<uint8> Bytes = Serialize(Root);
	// Root, A, B and the shared null. B is referred to five times but has one entry.
	EXPECT_EQ(EntryCount(Bytes), 4u);

	UGraphTestNode* Read = NewNode();
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Bytes));
	UGraphTestNode* ReadA = Read->First;
	UGraphTestNode* ReadB = Read->Second;
	ASSERT_NE(ReadA, nullptr);
	ASSERT_NE(ReadB, nullptr);
	// The reader makes objects of its own instead of finding the writer's, and places them under
	// the object being read into, as A was under Root.
	EXPECT_NE(ReadA, A);
	EXPECT_EQ(ReadA->GetOuter(), Read);
	EXPECT_EQ(ReadA->Number, 2);
	EXPECT_EQ(ReadB->Number, 3);
	EXPECT_EQ(ReadA->First, ReadB);
	EXPECT_EQ(ReadA->Second, Read);
	EXPECT_EQ(ReadB->First, ReadA);
	EXPECT_EQ(ReadB->Second, ReadB);
	EXPECT_EQ(Read->Targets, (TArray<UGraphTestNode*>{ReadB, ReadA, ReadB, nullptr}));
}

TEST(ObjectGraph, ArrayOfForwardReferencesIsPatched)
{
	UGraphTestNode* Root = NewNode();
	// The root's entry comes first, so all three elements point at entries that have not been read
	// yet when the array is. Distinct numbers show up any element that gets its neighbour's
	// object.
	Root->Targets = {NewNode(Root, 10), NewNode(Root, 11), NewNode(Root, 12)};
	UGraphTestNode* Read = NewNode();
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root)));
	ASSERT_EQ(Read->Targets.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		ASSERT_NE(Read->Targets[Index], nullptr);
		EXPECT_EQ(Read->Targets[Index]->Number, 10 + Index);
	}
}

TEST(ObjectGraph, ForwardReferenceInsideAStructIsPatched)
{
	UGraphTestNode* Root = NewNode();
	UGraphTestNode* Later = NewNode(Root, 5);
	Root->Payload.Ref = Later;
	Root->Payloads.AddDefaulted(2);
	// Two places wait for the same later entry, one in a plain struct and one in an array element.
	// Both must end up with the same object, while element 0 keeps its null.
	Root->Payloads[1].Ref = Later;
	UGraphTestNode* Read = NewNode();
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root)));
	ASSERT_NE(Read->Payload.Ref, nullptr);
	EXPECT_EQ(Read->Payload.Ref->Number, 5);
	EXPECT_EQ(Read->Payloads[1].Ref, Read->Payload.Ref);
	EXPECT_EQ(Read->Payloads[0].Ref, nullptr);
}

TEST(ObjectGraph, EntryReachedOnlyThroughNestedStructsIsRead)
{
	// The entry's class is one only a struct in an array inside another struct can hold; it is
	// accepted as such, and the holder's class says nothing of it.
	UGraphTestDeepHolder* Root = NewObject<UGraphTestDeepHolder>(GetTransientPackage());
	Root->Wrapper.Deep.AddDefaulted(2);
	Root->Wrapper.Deep[1].Other = NewObject<UGraphTestOther>(Root);
	Root->Wrapper.Deep[1].Other->Value = 42;
	// The second pass repeats the read when these types have already been met once, so anything
	// remembered from the first must still accept the entry.
	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		UGraphTestDeepHolder* Read = NewObject<UGraphTestDeepHolder>(GetTransientPackage());
		ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root)));
		ASSERT_EQ(Read->Wrapper.Deep.Num(), 2);
		EXPECT_EQ(Read->Wrapper.Deep[0].Other, nullptr);
		ASSERT_NE(Read->Wrapper.Deep[1].Other, nullptr);
		EXPECT_EQ(Read->Wrapper.Deep[1].Other->Value, 42);
	}
}

TEST(ObjectGraph, ForwardReferencesInAFixedSizeArrayKeepTheirElements)
{
	UGraphTestNode* Root = NewNode();
	// Slot 0 stays null on purpose: if later references were filled in at the start of the
	// property instead of at their own element, slot 0 would be set and this test would fail.
	Root->Slots[1] = NewNode(Root, 21);
	Root->Slots[2] = NewNode(Root, 22);
	UGraphTestNode* Read = NewNode();
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root)));
	EXPECT_EQ(Read->Slots[0], nullptr);
	ASSERT_NE(Read->Slots[1], nullptr);
	ASSERT_NE(Read->Slots[2], nullptr);
	EXPECT_EQ(Read->Slots[1]->Number, 21);
	EXPECT_EQ(Read->Slots[2]->Number, 22);
}

TEST(ObjectGraph, ValuesOfEveryKindReadBack)
{
	UGraphTestNode* Root = NewNode(nullptr, -42);
	Root->Label = TEXT("grüße, label");
	Root->Tag = FName(TEXT("Door_3"));
	Root->Counts = {{FName(TEXT("a")), 1}, {FName(TEXT("b")), 2}};
	Root->Ids = {4, 8, 15};
	Root->Payload.Count = 7;
	Root->Payload.Weight = 0.25f;
	Root->Payload.Offset = FVector(1.0f, -2.0f, 3.5f);
	// Both Scratch members, this one in the struct and the one on the node, are transient. They
	// get nonzero values so that a 0 after reading shows they were left out.
	Root->Payload.Scratch = 99;
	Root->Payloads.AddDefaulted(3);
	Root->Payloads[2].Count = 3;
	Root->NodeClass = UGraphTestNode::StaticClass();
	Root->Scratch = 5;

	UGraphTestNode* Read = NewNode();
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root)));
	EXPECT_EQ(Read->Number, -42);
	EXPECT_EQ(Read->Label, Root->Label);
	EXPECT_EQ(Read->Tag, Root->Tag);
	EXPECT_EQ(Read->Counts.Num(), 2);
	EXPECT_EQ(Read->Counts.FindRef(FName(TEXT("b"))), 2);
	EXPECT_EQ(Read->Ids.Num(), 3);
	EXPECT_TRUE(Read->Ids.Contains(15));
	EXPECT_EQ(Read->Payload.Count, 7);
	// 0.25, like the offset's components, has an exact binary form and is stored as a float, so
	// plain equality is right here.
	EXPECT_EQ(Read->Payload.Weight, 0.25f);
	EXPECT_EQ(Read->Payload.Offset, FVector(1.0f, -2.0f, 3.5f));
	EXPECT_EQ(Read->Payload.Scratch, 0) << "transient members are not stored";
	EXPECT_EQ(Read->Payloads.Num(), 3);
	EXPECT_EQ(Read->Payloads[2].Count, 3);
	EXPECT_EQ(Read->NodeClass.Get(), UGraphTestNode::StaticClass());
	EXPECT_EQ(Read->Scratch, 0) << "transient properties are not stored";
}

// Written as changes from the defaults, a graph reads into new objects as the writer had it: a
// value put back to its default, a nested member and a struct element off theirs, and an inner
// object measured against its own class default.
TEST(ObjectGraph, ChangesFromTheDefaultsReadBackIntoNewObjects)
{
	UGraphTestTuned* Root = NewObject<UGraphTestTuned>(GetTransientPackage());
	// The class default is "Tuned", so an empty title is itself a change. If the writer left it
	// out as empty, the new object would keep "Tuned".
	Root->Title.Empty();
	Root->Tuning.Scale = 4.f;
	Root->Tunings.AddDefaulted(2);
	Root->Tunings[1].Level = 7;
	Root->Child = NewObject<UGraphTestTuned>(Root);
	Root->Child->Lives = 1;
	// 7 differs from the default and 3 equals it. The second round thus covers a value that needs
	// no storing and must still be 3 in the new object.
	for (const int32 Lives : {7, 3})
	{
		Root->Lives = Lives;
		TArray<uint8> Changes;
		UCorvainHelperLibrary::SerializeObjectChanges(Root, GetDefault<UGraphTestTuned>(), Changes);
		// Leaving out what matches the defaults must make the result shorter than the full form,
		// otherwise nothing was saved.
		EXPECT_LT(Changes.Num(), Serialize(Root).Num()) << Lives;
		UGraphTestTuned* Read = NewObject<UGraphTestTuned>(GetTransientPackage());
		ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Changes)) << Lives;
		EXPECT_EQ(Read->Lives, Lives);
		EXPECT_EQ(Read->Title, FString());
		EXPECT_EQ(Read->Tuning.Level, 2);
		EXPECT_EQ(Read->Tuning.Scale, 4.f);
		ASSERT_EQ(Read->Tunings.Num(), 2);
		// Element 0 is entirely at its struct's defaults, Level 2 and Scale 1.5, but must still be
		// counted so that element 1 stays at its index.
		EXPECT_EQ(Read->Tunings[0].Scale, 1.5f);
		EXPECT_EQ(Read->Tunings[1].Level, 7);
		ASSERT_NE(Read->Child, nullptr);
		EXPECT_EQ(Read->Child->Lives, 1);
		EXPECT_EQ(Read->Child->Title, TEXT("Tuned"));
		// Writing both objects out in full compares every stored property at once, including those
		// not checked one by one above.
		EXPECT_EQ(Serialize(Read), Serialize(Root)) << "every stored value as the writer had it";
	}
}

// What the archives learn of a type or a name is kept for the process; a later graph must still
// come out byte for byte as the first, names as their plain text and other text the string's way.
TEST(ObjectGraph, RepeatedGraphsWriteTheSameBytes)
{
	UGraphTestNode* Root = NewNode(nullptr, 3);
	Root->Tag = FName(TEXT("Door_3"));
	Root->Counts = {{FName(TEXT("grüße")), 1}, {FName(TEXT("door_4")), 2}};
	const TArray<uint8> First = Serialize(Root);
	const TArray<uint8> Second = Serialize(Root);
	EXPECT_EQ(First, Second);

	// Only the text form is wanted, so the builder's four count bytes are cut off below. What is
	// left is the property name followed by its value, 8 + 11 = 19 bytes.
	FGraphBytes Tag(0);
	Tag.Text(TEXT("Tag")).Text(TEXT("Door_3"));
	const TArray<uint8> Expected(Tag.Bytes.GetData() + 4, Tag.Bytes.Num() - 4);
	bool bFound = false;
	// Slides the expected bytes over the graph one position at a time, since their offset depends
	// on the properties written before. If the graph were shorter than the pattern, the loop would
	// not run and bFound would stay false.
	for (int32 At = 0; !bFound && At + Expected.Num() <= First.Num(); ++At)
	{
		bFound = std::memcmp(First.GetData() + At, Expected.GetData(), (size_t)Expected.Num()) == 0;
	}
	EXPECT_TRUE(bFound) << "a name is written as its text";

	for (int32 Pass = 0; Pass < 2; ++Pass)
	{
		UGraphTestNode* Read = NewNode();
		ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Second)) << Pass;
		EXPECT_EQ(Read->Tag.ToString(), TEXT("Door_3")) << Pass;
		EXPECT_EQ(Read->Counts.FindRef(FName(TEXT("grüße"))), 1) << Pass;
		EXPECT_EQ(Read->Counts.FindRef(FName(TEXT("door_4"))), 2) << Pass;
	}
}

// An entry names its class by the path the class has now: the writer keeps class paths from one
// graph to the next, and a class renamed in between must not go out under its old name.
TEST(ObjectGraph, EntriesNameTheirClassByItsCurrentPath)
{
	UGraphTestOther* Root = NewObject<UGraphTestOther>(GetTransientPackage());
	UClass* Class = UGraphTestOther::StaticClass();
	const FString Name = Class->GetName();
	const auto Contains = [](const TArray<uint8>& Bytes, const FString& Text)
	{
		// The text as written: its characters and the terminator.
		const FTCHARToUTF8 Utf8(*Text);
		const int32 Length = Utf8.Length() + 1;
		for (int32 At = 0; At + Length <= Bytes.Num(); ++At)
		{
			if (std::memcmp(Bytes.GetData() + At, Utf8.Get(), (size_t)Length) == 0)
			{
				return true;
			}
		}
		return false;
	};
	const TArray<uint8> Before = Serialize(Root);
	ASSERT_TRUE(Class->Rename(TEXT("GraphTestOtherRenamed")));
	const TArray<uint8> Renamed = Serialize(Root);
	// The old name goes back before the expectations run, because the class is shared by the whole
	// process and the checks below ask it for its original path.
	ASSERT_TRUE(Class->Rename(*Name));
	EXPECT_TRUE(Contains(Before, Class->GetPathName()));
	EXPECT_TRUE(Contains(Renamed, TEXT("GraphTestOtherRenamed")));
	// This relies on Contains matching the terminator too: the old path is a prefix of the renamed
	// one, so comparing characters alone would find it here.
	EXPECT_FALSE(Contains(Renamed, Class->GetPathName()));
	EXPECT_EQ(Serialize(Root), Before);
}

TEST(ObjectGraph, SetsAndMapsAddToWhatTheyHold)
{
	UGraphTestNode* Root = NewNode();
	Root->Counts = {{FName(TEXT("a")), 1}};
	UGraphTestNode* Read = NewNode();
	// Both containers hold something beforehand. The stored Ids are empty and leave 5 in place;
	// the stored "a" joins "z", which makes two entries in Counts.
	Read->Ids = {5};
	Read->Counts = {{FName(TEXT("z")), 9}};
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root)));
	EXPECT_EQ(Read->Ids.Num(), 1) << "an empty set leaves the set as it was";
	EXPECT_EQ(Read->Counts.Num(), 2);
}

TEST(ObjectGraph, ForwardReferenceInAMapIsRefusedByTheWriter)
{
	UGraphTestNode* Root = NewNode();
	// The child's entry comes after the root's, so the map value refers forward. Unlike an array
	// element, this is not patched later, and the whole graph is refused.
	Root->Named.Add(FName(TEXT("later")), NewNode(Root));
	// The 7 stands for bytes the caller already had: a refused graph must leave them alone and add
	// nothing after them.
	TArray<uint8> Bytes{7};
	UCorvainHelperLibrary::SerializeObject(Root, Bytes);
	EXPECT_EQ(Bytes, TArray<uint8>{7}) << "nothing appended that could not be read back";
	// Serialize returns no bytes for the refused graph, so the reader fails for want of an entry
	// count.
	EXPECT_FALSE(UCorvainHelperLibrary::DeserializeObject(NewNode(), Serialize(Root)));

	// Entries written up to the map's own are known to the reader: those read back.
	UGraphTestNode* Child = NewNode(Root, 3);
	// The forward reference has to go from the root's map first, or the graph would be refused
	// again.
	Root->Named.Reset();
	Root->First = Child;
	Child->Named.Add(FName(TEXT("root")), Root);
	Child->Named.Add(FName(TEXT("self")), Child);
	UGraphTestNode* Read = NewNode();
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root)));
	ASSERT_NE(Read->First, nullptr);
	EXPECT_EQ(Read->First->Number, 3);
	EXPECT_EQ(Read->First->Named.FindRef(FName(TEXT("root"))), Read);
	EXPECT_EQ(Read->First->Named.FindRef(FName(TEXT("self"))), Read->First);
}

TEST(ObjectGraph, AClassValueIsOnlyOneTheProcessHasThatFitsTheProperty)
{
	const FString PreviousContentDir = FPaths::ProjectContentDir();
	// The content directory is global to the process. It is pointed at the source tree so that a
	// load by this path would have a place to look, and is put back once the cases are done.
	FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
	const TCHAR* const OnDisk = TEXT("/Game/Maps/BP_VaultGameMode.BP_VaultGameMode_C");
	// Something earlier in the process may have loaded this class, so the final check compares
	// with this state instead of demanding that the class be absent.
	const bool bLoadedBefore = FindObject<UClass>(nullptr, OnDisk) != nullptr;
	struct FCase
	{
		const char* Name;
		FString Path;
	};
	const FCase Cases[] = {
		{"a class of content not loaded", OnDisk},
		{"no such class", TEXT("/Script/SaveGameTests.NoSuchClass")},
		{"a class that does not fit", UGraphTestOther::StaticClass()->GetPathName()},
	};
	for (const FCase& Case : Cases)
	{
		UGraphTestNode* Read = NewNode();
		// Presetting the property tells a value that was left alone from one that was cleared to
		// null.
		Read->NodeClass = UGraphTestNode::StaticClass();
		// A class path that cannot be used is not an error: the read succeeds and the property
		// keeps what it had. The bytes are one entry with one property, its name followed by the
		// class path as text.
		EXPECT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, FGraphBytes(1).Object(NodeClassPath()).Packed(1).Text(TEXT("NodeClass")).Text(Case.Path).Bytes)) << Case.Name;
		EXPECT_EQ(Read->NodeClass.Get(), UGraphTestNode::StaticClass()) << Case.Name;
	}
	FPaths::SetProjectContentDir(PreviousContentDir);
	EXPECT_EQ(FindObject<UClass>(nullptr, OnDisk) != nullptr, bLoadedBefore) << "a path in the bytes loaded a package";
}

TEST(ObjectGraph, WriterAndReaderMustShareTheStructHook)
{
	// The hook is offered types other than its own too, and returns false to leave those in the
	// default form. Returning true means it has dealt with the whole value, so Weight is lost
	// here.
	const FCorvainCustomSerializer Hook = [](FArchive& Ar, void* Data, UStruct* Type) {
		if (Type != (UStruct*)FGraphTestPayload::StaticStruct())
		{
			return false;
		}
		// The same operator writes or reads depending on the archive, so one hook serves both
		// directions.
		Ar << static_cast<FGraphTestPayload*>(Data)->Count;
		return true;
	};
	UGraphTestNode* Root = NewNode();
	Root->Payload.Count = 12;
	Root->Payload.Weight = 3.0f;

	UGraphTestNode* Read = NewNode();
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root, Hook), Hook));
	EXPECT_EQ(Read->Payload.Count, 12);
	EXPECT_EQ(Read->Payload.Weight, 0.0f) << "the hook wrote only the count";

	// The hook stores a bare number where the default form has a member count and member names.
	// Using it on one side only must end in a refusal, whichever side lacks it.
	EXPECT_FALSE(UCorvainHelperLibrary::DeserializeObject(NewNode(), Serialize(Root, Hook)));
	EXPECT_FALSE(UCorvainHelperLibrary::DeserializeObject(NewNode(), Serialize(Root), Hook));
}

TEST(ObjectGraph, ObjectHookTakesOverAnEntry)
{
	const FCorvainCustomSerializer Hook = [](FArchive& Ar, void* Data, UStruct* Type) {
		if (Type != (UStruct*)UGraphTestOther::StaticClass())
		{
			return false;
		}
		// For an object entry, Data is the object itself and Type its class, so the hook replaces
		// the object's property list with this one number.
		Ar << static_cast<UGraphTestOther*>(Data)->Value;
		return true;
	};
	// First is declared as UObject* in this class, which is what allows it to hold a
	// UGraphTestOther.
	UGraphTestLoose* Root = NewObject<UGraphTestLoose>(GetTransientPackage());
	UGraphTestOther* Other = NewObject<UGraphTestOther>(Root);
	Other->Value = 77;
	Root->First = Other;
	UGraphTestLoose* Read = NewObject<UGraphTestLoose>(GetTransientPackage());
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Serialize(Root, Hook), Hook));
	UGraphTestOther* ReadOther = Cast<UGraphTestOther>(Read->First);
	ASSERT_NE(ReadOther, nullptr);
	EXPECT_EQ(ReadOther->Value, 77);
}

// Numbers and bools are written straight from memory: the bytes must be those of each
// property's own form, elements of fixed-size arrays and containers included, and read back
// into exactly the same values (a bit of a packed byte without touching its neighbour).
TEST(ObjectGraph, NumbersAndBoolsTakeTheirPropertysOwnBytes)
{
	UGraphTestScalars* Root = NewObject<UGraphTestScalars>(GetTransientPackage());
	Root->Tiny = -3;
	Root->Short = -300;
	Root->UShort = 65000;
	Root->Whole = -70000;
	Root->UWhole = 4000000000u;
	Root->Long = -(int64(1) << 40);
	// The top bit and the low 5 are both set, so a detour through a signed range check or a double
	// would change the value.
	Root->ULong = (uint64(1) << 63) + 5;
	Root->Single = 1.5f;
	Root->Double = -2.25;
	Root->bPlain = true;
	// The other packed bit stays 0, so a writer that took the whole shared byte for either bit
	// would give itself away.
	Root->bSecondBit = 1;
	Root->Triple[0] = 1.f;
	Root->Triple[2] = -4.f;
	Root->Doubles = {0.5, -8.0};
	Root->Flags = {true, false, true};
	Root->Mood = EGraphTestMood::Cross;

	FGraphBytes Expected(1);
	// All 16 properties are expected in declaration order, those still at zero included, because
	// the full form leaves out no defaults.
	Expected.Object(UGraphTestScalars::StaticClass()->GetPathName()).Packed(16);
	Expected.Text(TEXT("Tiny")).Raw<int8>(-3).Text(TEXT("Short")).Raw<int16>(-300).Text(TEXT("UShort")).Raw<uint16>(65000);
	Expected.Text(TEXT("Whole")).Raw<int32>(-70000).Text(TEXT("UWhole")).Raw<uint32>(4000000000u);
	Expected.Text(TEXT("Long")).Raw<int64>(-(int64(1) << 40)).Text(TEXT("ULong")).Raw<uint64>((uint64(1) << 63) + 5);
	Expected.Text(TEXT("Single")).Raw<float>(1.5f).Text(TEXT("Double")).Raw<double>(-2.25);
	// Each packed bit gets a byte of its own holding 0 or 1, whatever its position in memory.
	Expected.Text(TEXT("bPlain")).Raw<uint8>(1).Text(TEXT("bFirstBit")).Raw<uint8>(0).Text(TEXT("bSecondBit")).Raw<uint8>(1);
	// A fixed-size array is its elements with no count, since the type gives the length; the two
	// TArrays below put a packed count first.
	Expected.Text(TEXT("Triple")).Raw<float>(1.f).Raw<float>(0.f).Raw<float>(-4.f);
	Expected.Text(TEXT("Doubles")).Packed(2).Raw<double>(0.5).Raw<double>(-8.0);
	Expected.Text(TEXT("Flags")).Packed(3).Raw<uint8>(1).Raw<uint8>(0).Raw<uint8>(1);
	// An enumeration is stored as the text of its value's name, not as its underlying byte.
	Expected.Text(TEXT("Mood")).Text(StaticEnum<EGraphTestMood>()->GetNameByValue((int64)EGraphTestMood::Cross).ToString());
	const TArray<uint8> Bytes = Serialize(Root);
	EXPECT_EQ(Bytes, Expected.Bytes);

	UGraphTestScalars* Read = NewObject<UGraphTestScalars>(GetTransientPackage());
	// The stored value is 0, so reading has to clear this bit while setting its neighbour in the
	// same byte.
	Read->bFirstBit = 1;
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, Bytes));
	EXPECT_EQ(Serialize(Read), Bytes);
	EXPECT_EQ(Read->bFirstBit, 0);
	EXPECT_EQ(Read->bSecondBit, 1);
	EXPECT_EQ(Read->ULong, Root->ULong);
	// Covers each shorter prefix, from no bytes to all but the last. A new object per round keeps
	// one failed read from affecting the next.
	for (int32 Num = 0; Num < Bytes.Num(); ++Num)
	{
		EXPECT_FALSE(UCorvainHelperLibrary::DeserializeObject(NewObject<UGraphTestScalars>(GetTransientPackage()), TArrayView<const uint8>(Bytes.GetData(), Num))) << "cut at " << Num;
	}
}

TEST(ObjectGraph, SerializeAppendsToTheArray)
{
	TArray<uint8> Bytes = {9, 9};
	UCorvainHelperLibrary::SerializeObject(NewNode(nullptr, 3), Bytes);
	EXPECT_EQ(Bytes[0], 9);
	UGraphTestNode* Read = NewNode();
	// The reader expects the entry count at the very start of its view, so the two bytes that were
	// there before are sliced off.
	ASSERT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, TArrayView<const uint8>(Bytes).Slice(2, Bytes.Num() - 2)));
	EXPECT_EQ(Read->Number, 3);
}

TEST(ObjectGraphReader, ShortOrEmptyInput)
{
	UGraphTestNode* Read = NewNode(nullptr, 8);
	EXPECT_FALSE(UCorvainHelperLibrary::DeserializeObject(Read, TArray<uint8>()));
	EXPECT_FALSE(UCorvainHelperLibrary::DeserializeObject(Read, TArray<uint8>{0, 0, 0}));
	// Four bytes with a count of 0 are a complete graph without entries. It is accepted and
	// changes nothing, so Number is still 8, whereas three bytes cannot even hold the count.
	EXPECT_TRUE(UCorvainHelperLibrary::DeserializeObject(Read, TArray<uint8>{0, 0, 0, 0}));
	EXPECT_EQ(Read->Number, 8);
}

TEST(ObjectGraphReader, EveryTruncationFails)
{
	// Text, a second object, an array of structs and a map are all filled, so that cuts fall
	// inside each of these forms.
	UGraphTestNode* Root = NewNode(nullptr, 4);
	Root->Label = TEXT("label");
	Root->First = NewNode(Root, 5);
	Root->Payloads.AddDefaulted(2);
	Root->Counts.Add(FName(TEXT("k")), 3);
	const TArray<uint8> Bytes = Serialize(Root);
	for (int32 Num = 0; Num < Bytes.Num(); ++Num)
	{
		EXPECT_FALSE(UCorvainHelperLibrary::DeserializeObject(NewNode(), TArrayView<const uint8>(Bytes.GetData(), Num))) << "cut at " << Num;
	}
}

TEST(ObjectGraphReader, BitFlipsNeverCrash)
{
	UGraphTestNode* Root = NewNode(nullptr, 4);
	Root->First = NewNode(Root, 5);
	Root->Targets = {Root->First, Root};
	Root->Ids = {1, 2};
	const TArray<uint8> Bytes = Serialize(Root);
	int32 Accepted = 0;
	for (int32 Bit = 0; Bit < Bytes.Num() * 8; ++Bit)
	{
		// Each round flips one bit of a new copy, so damage does not add up. Bit 19, for example,
		// is bit 3 of byte 2.
		TArray<uint8> Flipped = Bytes;
		Flipped[Bit / 8] ^= (uint8)(1u << (Bit % 8));
		UGraphTestNode* Read = NewNode();
		if (UCorvainHelperLibrary::DeserializeObject(Read, Flipped))
		{
			// Being accepted is no failure: a flip inside the bytes of Number simply gives another
			// valid number.
			++Accepted;
			// Whatever was accepted is still typed correctly.
			EXPECT_TRUE(!Read->First || Read->First->IsA<UGraphTestNode>());
		}
	}
	// Only asks that at least one flip is refused, which a reader that accepted everything would
	// fail.
	EXPECT_LT(Accepted, Bytes.Num() * 8);
}

namespace
{
	// Make is a function pointer so that registering a case runs nothing; class lookups and
	// NewObject calls wait until the test itself runs.
	struct FBadGraphCase
	{
		const char* Name;
		TArray<uint8> (*Make)();
	};

	// Claims 2147483647 entries and supplies one, so the count cannot be trusted for sizing or
	// looping.
	TArray<uint8> HugeEntryCount() { return FGraphBytes(0x7FFFFFFF).Packed(0).Bytes; }
	// The same with the highest bit set, a count that turns negative if it is held in an int32.
	TArray<uint8> CountWithTopBit() { return FGraphBytes(0x80000001u).Packed(0).Bytes; }
	TArray<uint8> UnknownKind() { return FGraphBytes(1).Packed(3).Bytes; }
	// From here on, cases about a class put it in a second entry. The first is a valid root with
	// no properties, so the refusal is owed to the second alone.
	TArray<uint8> UnknownClass() { return FGraphBytes(2).Object(NodeClassPath()).Packed(0).Object(TEXT("/Script/SaveGameTests.NoSuchClass")).Packed(0).Bytes; }
	TArray<uint8> EmptyClassPath() { return FGraphBytes(2).Object(NodeClassPath()).Packed(0).Object(TEXT("")).Packed(0).Bytes; }
	TArray<uint8> AbstractClass() { return FGraphBytes(2).Object(NodeClassPath()).Packed(0).Object(UGraphTestAbstract::StaticClass()->GetPathName()).Packed(0).Bytes; }
	// This class exists and can be created, but the object properties of UGraphTestNode and its
	// structs accept only UGraphTestNode, so nothing in the graph could refer to the entry.
	TArray<uint8> ClassNoPropertyCanHold() { return FGraphBytes(2).Object(NodeClassPath()).Packed(0).Object(UGraphTestOther::StaticClass()->GetPathName()).Packed(0).Bytes; }
	TArray<uint8> ReflectionClass() { return FGraphBytes(2).Object(NodeClassPath()).Packed(0).Object(UClass::StaticClass()->GetPathName()).Packed(0).Bytes; }
	TArray<uint8> PackageClass() { return FGraphBytes(2).Object(NodeClassPath()).Packed(0).Object(UPackage::StaticClass()->GetPathName()).Packed(0).Bytes; }
	TArray<uint8> UnknownProperty() { return FGraphBytes(1).Object(NodeClassPath()).Packed(1).Text(TEXT("NoSuchProperty")).Int32(1).Bytes; }
	// Scratch does exist on the class but is transient. The writer does not store it, and bytes
	// that name it are refused, not skipped.
	TArray<uint8> TransientProperty() { return FGraphBytes(1).Object(NodeClassPath()).Packed(1).Text(TEXT("Scratch")).Int32(1).Bytes; }
	TArray<uint8> HugePropertyCount() { return FGraphBytes(1).Object(NodeClassPath()).Packed(0xFFFFFFFFu).Bytes; }
	// Announces 268435455 structs and ends there, so the reader must fail without first making
	// room for them all.
	TArray<uint8> HugeArrayCount() { return FGraphBytes(1).Object(NodeClassPath()).Packed(1).Text(TEXT("Payloads")).Packed(0x0FFFFFFF).Bytes; }
	// The table has one entry, so index 7 points past its end.
	TArray<uint8> ReferenceOutsideTheTable() { return FGraphBytes(1).Object(NodeClassPath()).Packed(1).Text(TEXT("First")).Packed(7).Bytes; }
	TArray<uint8> UnknownStructMember() { return FGraphBytes(1).Object(NodeClassPath()).Packed(1).Text(TEXT("Payload")).Packed(1).Text(TEXT("Nope")).Int32(0).Bytes; }
	// UGraphTestLoose::First takes any object, so the writer produces this graph normally.
	// UGraphTestNode has a property of the same name that cannot hold a UGraphTestOther.
	TArray<uint8> ReferenceOfTheWrongClass()
	{
		UGraphTestLoose* Loose = NewObject<UGraphTestLoose>(GetTransientPackage());
		Loose->First = NewObject<UGraphTestOther>(Loose);
		return Serialize(Loose);
	}
	TArray<uint8> BackReferenceOfTheWrongClass()
	{
		UGraphTestLoose* Loose = NewObject<UGraphTestLoose>(GetTransientPackage());
		// Here the object referred to is a UClass, which also fits UObject* but not
		// UGraphTestNode*.
		Loose->First = UGraphTestOther::StaticClass();
		return Serialize(Loose);
	}
}

class ObjectGraphReaderRejects : public ::testing::TestWithParam<FBadGraphCase>
{
};

TEST_P(ObjectGraphReaderRejects, BadGraph)
{
	UGraphTestNode* Read = NewNode();
	EXPECT_FALSE(UCorvainHelperLibrary::DeserializeObject(Read, GetParam().Make()));
	// Even after a refusal, whatever First holds must be of its declared class, as a wrongly typed
	// pointer would do harm later.
	EXPECT_TRUE(!Read->First || Read->First->IsA<UGraphTestNode>());
}

// The case names become part of the test names, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, ObjectGraphReaderRejects,
	::testing::Values(FBadGraphCase{"HugeEntryCount", HugeEntryCount}, FBadGraphCase{"CountWithTopBit", CountWithTopBit},
		FBadGraphCase{"UnknownKind", UnknownKind}, FBadGraphCase{"UnknownClass", UnknownClass}, FBadGraphCase{"EmptyClassPath", EmptyClassPath},
		FBadGraphCase{"AbstractClass", AbstractClass}, FBadGraphCase{"ClassNoPropertyCanHold", ClassNoPropertyCanHold},
		FBadGraphCase{"ReflectionClass", ReflectionClass}, FBadGraphCase{"PackageClass", PackageClass},
		FBadGraphCase{"UnknownProperty", UnknownProperty}, FBadGraphCase{"TransientProperty", TransientProperty},
		FBadGraphCase{"HugePropertyCount", HugePropertyCount}, FBadGraphCase{"HugeArrayCount", HugeArrayCount},
		FBadGraphCase{"ReferenceOutsideTheTable", ReferenceOutsideTheTable}, FBadGraphCase{"UnknownStructMember", UnknownStructMember},
		FBadGraphCase{"ReferenceOfTheWrongClass", ReferenceOfTheWrongClass}, FBadGraphCase{"BackReferenceOfTheWrongClass", BackReferenceOfTheWrongClass}),
	[](const ::testing::TestParamInfo<FBadGraphCase>& Info) { return std::string(Info.param.Name); });
