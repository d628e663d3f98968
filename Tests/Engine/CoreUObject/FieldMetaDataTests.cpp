#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "UObject/FieldMetaData.h"

namespace
{
TArray<FString> KeysInOrder(const FFieldMetaData& MetaData)
{
	TArray<FString> Keys;
	for (const TPair<FName, FString>& Pair : MetaData.GetMap())
	{
		Keys.Add(Pair.Key.ToString());
	}
	return Keys;
}
}

// The registered pairs are read only at the first query; the answer must be the one applying
// them at registration gave: their order, a repeated key's later value, a value set afterwards.
TEST(FieldMetaData, RegisteredPairsReadAsIfAppliedAtRegistration)
{
	FFieldMetaData MetaData;
	MetaData.AddNative({{TEXT("Category"), TEXT("First")}, {TEXT("ClampMin"), TEXT("0")}, {TEXT("Category"), TEXT("Second")}});
	MetaData.AddNative({});
	MetaData.AddNative({{TEXT("EditAnywhere"), TEXT("")}});

	ASSERT_NE(MetaData.Find(FName(TEXT("Category"))), nullptr);
	EXPECT_EQ(*MetaData.Find(FName(TEXT("category"))), FString(TEXT("Second")));
	EXPECT_TRUE(MetaData.Contains(FName(TEXT("EditAnywhere"))));
	EXPECT_FALSE(MetaData.Contains(FName(TEXT("ClampMax"))));
	EXPECT_EQ(KeysInOrder(MetaData), (TArray<FString>{TEXT("Category"), TEXT("ClampMin"), TEXT("EditAnywhere")}));

	FFieldMetaData SetBeforeAnyQuery;
	SetBeforeAnyQuery.AddNative({{TEXT("DisplayName"), TEXT("Registered")}});
	SetBeforeAnyQuery.Set(FName(TEXT("DisplayName")), TEXT("Set"));
	SetBeforeAnyQuery.Set(FName(TEXT("ToolTip")), TEXT("Tip"));
	EXPECT_EQ(*SetBeforeAnyQuery.Find(FName(TEXT("DisplayName"))), FString(TEXT("Set")));
	EXPECT_EQ(KeysInOrder(SetBeforeAnyQuery), (TArray<FString>{TEXT("DisplayName"), TEXT("ToolTip")}));
}

// Reflection may be queried from task threads: the first queries, all at once, each see the
// whole map, turned from the pairs once.
TEST(FieldMetaData, FirstQueriesFromManyThreadsSeeEveryPair)
{
	for (int Round = 0; Round < 50; ++Round)
	{
		FFieldMetaData MetaData;
		MetaData.AddNative({{TEXT("Category"), TEXT("A")}, {TEXT("ClampMin"), TEXT("1")}, {TEXT("ClampMax"), TEXT("9")}, {TEXT("Units"), TEXT("cm")}});
		std::atomic<bool> bGo = false;
		std::atomic<int> Complete = 0;
		std::vector<std::thread> Threads;
		for (int Index = 0; Index < 6; ++Index)
		{
			Threads.emplace_back([&]
			{
				while (!bGo.load())
				{
				}
				const FString* Max = MetaData.Find(FName(TEXT("ClampMax")));
				if (MetaData.GetMap().Num() == 4 && Max != nullptr && *Max == TEXT("9"))
				{
					++Complete;
				}
			});
		}
		bGo = true;
		for (std::thread& Thread : Threads)
		{
			Thread.join();
		}
		ASSERT_EQ(Complete.load(), 6) << "round " << Round;
	}
}
