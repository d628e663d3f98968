#include "ReflectionTestTypes.h"

#include "UObject/UnrealType.h"
#include "UObject/UObjectGlobals.h"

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
