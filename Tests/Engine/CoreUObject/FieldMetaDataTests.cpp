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

// Fields of modules loaded on different threads register at once, each with runs of its own;
// pairs registered after a field was first read are read at the next query.
TEST(FieldMetaData, FieldsRegisteringAtOnceKeepTheirOwnPairs)
{
	constexpr int NumThreads = 6;
	constexpr int FieldsPerThread = 400;
	std::vector<std::vector<FFieldMetaData>> Fields(NumThreads);
	for (std::vector<FFieldMetaData>& Own : Fields)
	{
		Own = std::vector<FFieldMetaData>(FieldsPerThread);
	}
	static const TCHAR* const Values[] = {TEXT("0"), TEXT("1"), TEXT("2"), TEXT("3"), TEXT("4"), TEXT("5")};
	std::vector<std::thread> Threads;
	for (int Thread = 0; Thread < NumThreads; ++Thread)
	{
		Threads.emplace_back([&Fields, Thread]
		{
			for (FFieldMetaData& Field : Fields[Thread])
			{
				Field.AddNative({{TEXT("Category"), Values[Thread]}, {TEXT("ClampMin"), Values[Thread]}});
				Field.AddNative({{TEXT("ClampMax"), Values[Thread]}});
			}
		});
	}
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	for (int Thread = 0; Thread < NumThreads; ++Thread)
	{
		for (const FFieldMetaData& Field : Fields[Thread])
		{
			ASSERT_EQ(KeysInOrder(Field), (TArray<FString>{TEXT("Category"), TEXT("ClampMin"), TEXT("ClampMax")})) << Thread;
			ASSERT_EQ(*Field.Find(FName(TEXT("ClampMax"))), FString(Values[Thread])) << Thread;
		}
	}

	FFieldMetaData ReadThenRegistered;
	ReadThenRegistered.AddNative({{TEXT("Category"), TEXT("First")}});
	EXPECT_EQ(*ReadThenRegistered.Find(FName(TEXT("Category"))), FString(TEXT("First")));
	ReadThenRegistered.AddNative({{TEXT("Category"), TEXT("Later")}, {TEXT("Units"), TEXT("cm")}});
	EXPECT_EQ(*ReadThenRegistered.Find(FName(TEXT("Category"))), FString(TEXT("Later")));
	EXPECT_EQ(KeysInOrder(ReadThenRegistered), (TArray<FString>{TEXT("Category"), TEXT("Units")}));
}
