#include "ReflectionTestTypes.h"

#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>
#include <vector>

namespace
{
	TArray<FString> LinkedPropertyNames(const UStruct* Struct)
	{
		TArray<FString> Names;
		for (const FProperty* Property : Struct->GetProperties())
		{
			Names.Add(Property->GetName());
		}
		return Names;
	}

	// Counted off the object table, which makes nothing.
	int32 MadeFunctionsOf(const UClass* Class)
	{
		int32 Count = 0;
		for (TObjectIterator<UFunction> It; It; ++It)
		{
			Count += It->GetOuter() == Class ? 1 : 0;
		}
		return Count;
	}
}

// The link phase gives every type its chain of supers; its properties and functions wait for
// their first query, which builds the supers' too.
TEST(LazyLink, ATypeLinksAtItsFirstQueryWithItsSupers)
{
	ProcessNewlyLoadedUObjects();
	UClass* Class = UTestLazyQueried::StaticClass();
	ASSERT_FALSE(Class->IsLinked()) << "no case before this one may query the type";
	EXPECT_TRUE(Class->IsChildOf(UTestLazyBase::StaticClass()));
	EXPECT_TRUE(Class->GetDefaultObject(false) == nullptr);

	ASSERT_NE(FindFProperty<FProperty>(Class, TEXT("Value")), nullptr);
	EXPECT_TRUE(Class->IsLinked());
	EXPECT_TRUE(UTestLazyBase::StaticClass()->IsLinked());
	EXPECT_EQ(LinkedPropertyNames(Class), (TArray<FString>{TEXT("BaseValue"), TEXT("Value")}));
	EXPECT_NE(Class->FindFunctionByName(TEXT("Call")), nullptr);
	UFunction* Inherited = Class->FindFunctionByName(TEXT("BaseCall"));
	ASSERT_NE(Inherited, nullptr);
	EXPECT_NE(Inherited->GetReturnProperty(), nullptr) << "a function of a lazily linked class has its parameters";
}

// Making an object links its class first: a bitfield's place is read off the first object, and
// its value then reads and writes its own bit only.
TEST(LazyLink, AnObjectOfAnUnlinkedClassLinksItAndPlacesItsBitfields)
{
	ProcessNewlyLoadedUObjects();
	ASSERT_FALSE(UTestLazyMade::StaticClass()->IsLinked());
	UTestLazyMade* Made = NewObject<UTestLazyMade>();
	EXPECT_TRUE(UTestLazyMade::StaticClass()->IsLinked());
	FBoolProperty* Second = CastField<FBoolProperty>(FindFProperty<FProperty>(UTestLazyMade::StaticClass(), TEXT("bSecond")));
	ASSERT_NE(Second, nullptr);
	Made->bFirst = true;
	Made->bSecond = false;
	EXPECT_FALSE(Second->GetPropertyValue_InContainer(Made));
	Second->SetPropertyValue_InContainer(Made, true);
	EXPECT_TRUE(Made->bSecond);
	EXPECT_TRUE(Made->bFirst);
}

// A class's functions are objects inside it: the look-ups by outer find them before anything
// else linked the class.
TEST(LazyLink, FunctionsOfAnUnlinkedClassAreFoundAsItsInners)
{
	ProcessNewlyLoadedUObjects();
	UClass* Found = UTestLazyFoundByOuter::StaticClass();
	UClass* Listed = UTestLazyInners::StaticClass();
	ASSERT_FALSE(Found->IsLinked());
	ASSERT_FALSE(Listed->IsLinked());

	EXPECT_NE(FindObject<UFunction>(Found, TEXT("Found")), nullptr);
	TArray<UObject*> Inners;
	GetObjectsWithOuter(Listed, Inners, false);
	ASSERT_EQ(Inners.Num(), 1);
	EXPECT_EQ(Inners[0]->GetFName(), FName(TEXT("Listed")));
}

// Threads asking at once for an unlinked class's lists all wait for one link and see it whole:
// each property and function is made once.
TEST(LazyLink, ThreadsAskingAtOnceSeeOneWholeLink)
{
	ProcessNewlyLoadedUObjects();
	UClass* Class = UTestLazyThreaded::StaticClass();
	ASSERT_FALSE(Class->IsLinked());
	constexpr int32 Threads = 8;
	std::latch Start(Threads);
	std::atomic<int32> Whole = 0;
	std::vector<std::thread> Askers;
	for (int32 Index = 0; Index < Threads; ++Index)
	{
		Askers.emplace_back([&, Index] {
			Start.arrive_and_wait();
			const bool bProperties = (Index % 2 == 0 ? Class->GetProperties().Num() : Class->GetOwnProperties().Num() + 1) == 5;
			const bool bFunction = Class->FindFunctionByName(TEXT("Raced"), EIncludeSuperFlag::ExcludeSuper) != nullptr;
			Whole += bProperties && bFunction ? 1 : 0;
		});
	}
	for (std::thread& Asker : Askers)
	{
		Asker.join();
	}
	EXPECT_EQ(Whole.load(), Threads);
	EXPECT_EQ(Class->GetOwnProperties().Num(), 4);
	EXPECT_EQ(Class->GetOwnFunctions().Num(), 1);
}

// A class's functions are made one at a time as they are looked up by name, and still answer as
// if all were made at once: names ignore case, a subclass's function hides its super's of the
// same name whichever was made first, and the list keeps declaration order.
TEST(LazyLink, FunctionsMadeOneByOneAnswerAsIfMadeTogether)
{
	ProcessNewlyLoadedUObjects();
	UClass* Base = UTestLazyFunctionsBase::StaticClass();
	UClass* Class = UTestLazyFunctions::StaticClass();
	ASSERT_EQ(MadeFunctionsOf(Class), 0) << "no case before this one may look up its functions";

	UFunction* BaseShared = Base->FindFunctionByName(TEXT("Shared"));
	ASSERT_NE(BaseShared, nullptr);
	UFunction* Second = Class->FindFunctionByName(TEXT("second"));
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->GetFName(), FName(TEXT("Second")));
	EXPECT_EQ(MadeFunctionsOf(Class), 1) << "a look-up by name makes the one function it finds";

	UFunction* Shared = Class->FindFunctionByName(TEXT("Shared"));
	ASSERT_NE(Shared, nullptr);
	EXPECT_EQ(Shared->GetOuter(), Class);
	EXPECT_NE(Shared, BaseShared);
	EXPECT_NE(Shared->GetReturnProperty(), nullptr) << "a function made alone has its parameters";
	UFunction* BaseOnly = Class->FindFunctionByName(TEXT("BaseOnly"));
	ASSERT_NE(BaseOnly, nullptr);
	EXPECT_EQ(BaseOnly->GetOuter(), Base);
	EXPECT_EQ(Class->FindFunctionByName(TEXT("BaseOnly"), EIncludeSuperFlag::ExcludeSuper), nullptr);
	EXPECT_EQ(Class->FindFunctionByName(TEXT("Missing")), nullptr);

	TArray<FString> Listed;
	for (const UFunction* Function : Class->GetOwnFunctions())
	{
		Listed.Add(Function->GetName());
	}
	EXPECT_EQ(Listed, (TArray<FString>{TEXT("Shared"), TEXT("First"), TEXT("Second"), TEXT("Third")}));
	EXPECT_EQ(Class->GetOwnFunctions()[2], Second) << "a function is made once";
	EXPECT_EQ(MadeFunctionsOf(Class), 4);
	TArray<UObject*> Inners;
	GetObjectsWithOuter(Class, Inners, false);
	EXPECT_EQ(Inners.Num(), 4);
}
