/*
 * Checks the gameplay tag table, single tags and tag containers: lookup, matching by parent,
 * removal, broken table lines and saving. The tag manager is one shared object, so a fixture
 * empties it and loads five known names before a test. The lookup helper stays silent on unknown
 * names; tests about error reporting call the engine's lookup directly while a capture object
 * listens on the global log.
 */
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "GameplayTagsManager.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <gtest/gtest.h>

namespace
{
	// The errors of the gameplay tag category logged while it lives.
	class FTagErrorCapture : public FOutputDevice
	{
	public:
		// The global log keeps this pointer, so the destructor must take it out again before the
		// object dies.
		FTagErrorCapture() { GLog->AddOutputDevice(this); }
		virtual ~FTagErrorCapture() override { GLog->RemoveOutputDevice(this); }

		virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// A lower value is more severe, so fatal lines count as well and warnings do not.
			if (Verbosity <= ELogVerbosity::Error && Category == FName(TEXT("LogGameplayTags")))
			{
				Lines.Add(Text);
			}
		}

		TArray<FString> Lines;
	};

	FString Entry(const TCHAR* Tag)
	{
		return FString::Printf(TEXT("(Tag=\"%s\",DevComment=\"\")"), Tag);
	}

	// The false keeps a missing name out of the error log: the empty tag comes back instead, which
	// lets tests look for absent tags while errors are being counted.
	FGameplayTag Tag(const TCHAR* Name)
	{
		return FGameplayTag::RequestGameplayTag(FName(Name), false);
	}

	FGameplayTagContainer Tags(std::initializer_list<const TCHAR*> Names)
	{
		FGameplayTagContainer Result;
		for (const TCHAR* Name : Names)
		{
			Result.AddTag(Tag(Name));
		}
		return Result;
	}

	class FGameplayTagsTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
			Manager.DestroyGameplayTagTree();
			// Five entries; A and D come into being as parents. A.Bc sits beside A.B to catch
			// matching by characters instead of by whole segments.
			Manager.AddTagTableEntries({Entry(TEXT("A.B")), Entry(TEXT("A.Bc")), Entry(TEXT("A.B.C")), Entry(TEXT("D.E")), Entry(TEXT("Solo"))}, TEXT("test table"));
		}
	};
}

TEST_F(FGameplayTagsTest, ListedTagsRegisterTheirParentsAndAreFoundIgnoringCase)
{
	for (const TCHAR* Name : {TEXT("A"), TEXT("A.B"), TEXT("A.Bc"), TEXT("A.B.C"), TEXT("D"), TEXT("D.E"), TEXT("Solo"), TEXT("a.b.c")})
	{
		EXPECT_TRUE(Tag(Name).IsValid()) << Name;
	}
	// Five listed names plus A and D. A.B is both listed and a parent of A.B.C and counts once.
	EXPECT_EQ(UGameplayTagsManager::Get().GetNumGameplayTags(), 7);
	EXPECT_EQ(Tag(TEXT("a.b.c")).ToString(), FString(TEXT("A.B.C")));
	EXPECT_EQ(Tag(TEXT("A.B.C")).RequestDirectParent(), Tag(TEXT("A.B")));
	EXPECT_FALSE(Tag(TEXT("A")).RequestDirectParent().IsValid());
	EXPECT_EQ(UGameplayTagsManager::Get().RequestGameplayTagParents(Tag(TEXT("A.B.C"))), Tags({TEXT("A.B.C"), TEXT("A.B"), TEXT("A")}));

	FGameplayTagContainer Listed;
	// The true leaves out A and D, which exist just as parents.
	UGameplayTagsManager::Get().RequestAllGameplayTags(Listed, true);
	EXPECT_EQ(Listed.Num(), 5);
}

TEST_F(FGameplayTagsTest, AnUnknownNameLogsOneErrorAndGivesTheEmptyTag)
{
	FTagErrorCapture Errors;
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("A.B.Missing"))).IsValid());
	ASSERT_EQ(Errors.Lines.Num(), 1);
	EXPECT_TRUE(Errors.Lines[0].Contains(TEXT("A.B.Missing")));

	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("Other")), false).IsValid());
	EXPECT_EQ(Errors.Lines.Num(), 1);
}

// A tag checked every frame must not fill the log: a missing name is reported once while the table
// stays as it is, and again once the table changed.
TEST_F(FGameplayTagsTest, AMissingNameIsReportedOnceUntilTheTableChanges)
{
	FTagErrorCapture Errors;
	// Nine lookups give two errors: A.Gone and a.gone are the same FName, so they share one
	// report.
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("A.Gone"))).IsValid());
		EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("a.gone"))).IsValid());
		EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("D.Gone"))).IsValid());
	}
	EXPECT_EQ(Errors.Lines.Num(), 2) << "one line for A.Gone in either case, one for D.Gone";

	// The new entry has nothing to do with A.Gone, yet the changed table makes the missing name
	// reportable again. Two more lookups add one line, three in all.
	UGameplayTagsManager::Get().AddTagTableEntries({Entry(TEXT("D.Other"))}, TEXT("test table"));
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("A.Gone"))).IsValid());
	EXPECT_FALSE(FGameplayTag::RequestGameplayTag(FName(TEXT("A.Gone"))).IsValid());
	ASSERT_EQ(Errors.Lines.Num(), 3);
	EXPECT_TRUE(Errors.Lines[2].Contains(TEXT("A.Gone")));
}

TEST_F(FGameplayTagsTest, ACachedTagFollowsTheTableAsItChanges)
{
	FTagErrorCapture Errors;
	// A cached tag can be made before its name is listed. It has to look again after the table
	// changes, in both directions: A.Later appears once added, and A.B must not survive from the
	// destroyed tree.
	const FCachedGameplayTag Listed(FName(TEXT("a.b")));
	const FCachedGameplayTag Later(FName(TEXT("A.Later")));
	EXPECT_EQ(Listed.Get(), Tag(TEXT("A.B")));
	EXPECT_EQ(Listed.Get().ToString(), FString(TEXT("A.B"))) << "the table's own spelling";
	EXPECT_FALSE(Later.Get().IsValid());
	EXPECT_TRUE(Errors.Lines.IsEmpty()) << "a cached name the table lacks is no error";

	UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
	Manager.AddTagTableEntries({Entry(TEXT("A.Later"))}, TEXT("test table"));
	EXPECT_EQ(Later.Get(), Tag(TEXT("A.Later")));
	Manager.DestroyGameplayTagTree();
	EXPECT_FALSE(Listed.Get().IsValid()) << "an emptied table holds no tag";
	Manager.AddTagTableEntries({Entry(TEXT("A.B"))}, TEXT("test table"));
	EXPECT_TRUE(Listed.Get().IsValid());
	EXPECT_FALSE(Later.Get().IsValid());
}

TEST_F(FGameplayTagsTest, TagMatchingFollowsWholeSegments)
{
	struct FCase
	{
		const TCHAR* Tag;
		const TCHAR* Check;
		bool bMatches;
		bool bExact;
	};
	// A tag matches its own parents, but a parent does not match its children. The last two rows
	// check against the empty tag, which nothing matches, not even another empty one.
	const FCase Cases[] = {
		{TEXT("A.B"), TEXT("A"), true, false},
		{TEXT("A.B"), TEXT("A.B"), true, true},
		{TEXT("A.B.C"), TEXT("A"), true, false},
		{TEXT("A"), TEXT("A.B"), false, false},
		{TEXT("A.Bc"), TEXT("A.B"), false, false},
		{TEXT("A.B"), TEXT("A.Bc"), false, false},
		{TEXT("A.B.C"), TEXT("A.Bc"), false, false},
		{TEXT("D.E"), TEXT("A"), false, false},
		{TEXT("A.B"), TEXT(""), false, false},
		{TEXT(""), TEXT(""), false, false},
	};
	for (const FCase& Case : Cases)
	{
		const FGameplayTag Owned = Tag(Case.Tag);
		const FGameplayTag Check = Tag(Case.Check);
		const FGameplayTagContainer Container(Owned);
		EXPECT_EQ(Owned.MatchesTag(Check), Case.bMatches) << Case.Tag << " vs " << Case.Check;
		EXPECT_EQ(Owned.MatchesTagExact(Check), Case.bExact) << Case.Tag << " vs " << Case.Check;
		EXPECT_EQ(Container.HasTag(Check), Case.bMatches) << Case.Tag << " vs " << Case.Check;
		EXPECT_EQ(Container.HasTagExact(Check), Case.bExact) << Case.Tag << " vs " << Case.Check;
	}
}

TEST_F(FGameplayTagsTest, HasAnyAndHasAllGoByTheTagsOfTheOtherContainer)
{
	const FGameplayTagContainer Owned = Tags({TEXT("A.B.C"), TEXT("Solo")});
	struct FCase
	{
		std::initializer_list<const TCHAR*> Other;
		bool bAny;
		bool bAll;
		bool bAnyExact;
		bool bAllExact;
	};
	// Owned lists A.B.C and Solo, and A and A.B count through A.B.C. For {A, Solo} the exact any
	// holds through Solo, while the exact all fails because A is not listed itself. An empty other
	// container has no match for any but fulfils all.
	const FCase Cases[] = {
		{{}, false, true, false, true},
		{{TEXT("A")}, true, true, false, false},
		{{TEXT("A"), TEXT("Solo")}, true, true, true, false},
		{{TEXT("A.B.C"), TEXT("Solo")}, true, true, true, true},
		{{TEXT("A"), TEXT("D")}, true, false, false, false},
		{{TEXT("A.Bc"), TEXT("D.E")}, false, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		const FGameplayTagContainer Other = Tags(Case.Other);
		const FString Label = Other.ToStringSimple();
		EXPECT_EQ(Owned.HasAny(Other), Case.bAny) << *Label;
		EXPECT_EQ(Owned.HasAll(Other), Case.bAll) << *Label;
		EXPECT_EQ(Owned.HasAnyExact(Other), Case.bAnyExact) << *Label;
		EXPECT_EQ(Owned.HasAllExact(Other), Case.bAllExact) << *Label;
	}
	EXPECT_TRUE(Tag(TEXT("A.B.C")).MatchesAny(Tags({TEXT("D"), TEXT("A.B")})));
	EXPECT_FALSE(Tag(TEXT("A.B.C")).MatchesAnyExact(Tags({TEXT("D"), TEXT("A.B")})));
}

TEST_F(FGameplayTagsTest, RemovingATagKeepsTheParentsOfTheTagsLeft)
{
	// A.Bc is given twice and kept once. After A.B.C goes, A is still a parent of A.Bc, but
	// nothing is left under A.B, so parents have to be worked out from the remaining tags.
	FGameplayTagContainer Container = Tags({TEXT("A.B.C"), TEXT("A.Bc"), TEXT("A.Bc")});
	EXPECT_EQ(Container.Num(), 2);
	EXPECT_TRUE(Container.RemoveTag(Tag(TEXT("A.B.C"))));
	EXPECT_FALSE(Container.RemoveTag(Tag(TEXT("A.B.C"))));
	EXPECT_TRUE(Container.HasTag(Tag(TEXT("A"))));
	EXPECT_FALSE(Container.HasTag(Tag(TEXT("A.B"))));
	Container.RemoveTags(Tags({TEXT("A.Bc")}));
	EXPECT_FALSE(Container.HasTag(Tag(TEXT("A"))));
	EXPECT_TRUE(Container.IsEmpty());
}

TEST_F(FGameplayTagsTest, IllFormedTableLinesAreSkippedWithOneLineEachAndTheRestLoad)
{
	FTagErrorCapture Errors;
	// Eight broken lines and two good ones. The last is good despite outer spaces and Tag standing
	// after DevComment.
	const TArray<FString> Lines = {
		Entry(TEXT("Bad..Segment")),
		Entry(TEXT(".Leading")),
		Entry(TEXT("Trailing.")),
		Entry(TEXT("Has Space")),
		Entry(TEXT("")),
		TEXT("(Tag=\"Unterminated)"),
		TEXT("Tag=\"NoParentheses\""),
		TEXT("(DevComment=\"no tag\")"),
		Entry(TEXT("Good.One")),
		TEXT(" (DevComment=\"first\",Tag=\"Good.Two\") "),
	};
	EXPECT_EQ(UGameplayTagsManager::Get().AddTagTableEntries(Lines, TEXT("broken table")), 2);
	EXPECT_EQ(Errors.Lines.Num(), Lines.Num() - 2);
	for (const FString& Line : Errors.Lines)
	{
		EXPECT_TRUE(Line.Contains(TEXT("broken table"))) << *Line;
	}
	EXPECT_TRUE(Tag(TEXT("Good.One")).IsValid());
	EXPECT_TRUE(Tag(TEXT("Good.Two")).IsValid());
	// A rejected name must not leave its first segment behind as a parent.
	EXPECT_FALSE(Tag(TEXT("Bad")).IsValid());
	EXPECT_FALSE(Tag(TEXT("Has")).IsValid());
}

TEST_F(FGameplayTagsTest, AContainerSurvivesASaveAndLoadWithItsParentsAndWithoutUnknownNames)
{
	FGameplayTagContainer Saved = Tags({TEXT("A.B.C"), TEXT("Solo")});
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	Writer << Saved;

	// The loading machine's table lacks "Solo".
	UGameplayTagsManager::Get().DestroyGameplayTagTree();
	UGameplayTagsManager::Get().AddTagTableEntries({Entry(TEXT("A.B.C"))}, TEXT("smaller table"));
	FGameplayTagContainer Loaded;
	FMemoryReader Reader(Bytes);
	Reader << Loaded;
	// Solo is dropped without a reader error, and A matches again because A.B.C brings its parents
	// back.
	ASSERT_FALSE(Reader.IsError());
	EXPECT_EQ(Loaded, Tags({TEXT("A.B.C")}));
	EXPECT_TRUE(Loaded.HasTag(Tag(TEXT("A"))));
}
