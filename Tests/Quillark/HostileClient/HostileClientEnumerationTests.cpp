// Every server call a client can send has a row in the hostile-client table: a new call without
// one fails here, by name, so the host's check for it is written with the call.
#include "HostileClientTest.h"

#include "UObject/Class.h"
#include "UObject/Function.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

namespace
{
	FString CallName(const UClass* Class, const FString& Function)
	{
		return Class->GetCppName() + TEXT("::") + Function;
	}

	// Each reflected server call of every class registered in the process (the game module, its
	// plug-ins and the engine classes they use), by "AClass::Function".
	TSet<FString> FindServerCalls()
	{
		TSet<FString> Calls;
		for (TObjectIterator<UClass> It; It; ++It)
		{
			for (const UFunction* Function : It->GetOwnFunctions())
			{
				if (Function->HasAnyFunctionFlags(FUNC_NetServer))
				{
					Calls.Add(CallName(*It, Function->GetName()));
				}
			}
		}
		return Calls;
	}
}

TEST(FHostileClientTable, EveryServerCallHasARowAndEveryEntryNamesAServerCall)
{
	ProcessNewlyLoadedUObjects();
	const TSet<FString> Calls = FindServerCalls();
	ASSERT_FALSE(Calls.IsEmpty());
	TSet<FString> Covered;
	TSet<FString> Pending;
	for (const HostileClient::FRow& Row : HostileClient::GetRows())
	{
		const FString Name = CallName(Row.StaticClass(), Row.Function);
		EXPECT_TRUE(Calls.Contains(Name)) << TCHAR_TO_UTF8(*Name) << " (" << Row.File << ") is no server call of that class";
		(Row.bPending ? Pending : Covered).Add(Name);
	}
	TArray<FString> Missing;
	for (const FString& Call : Calls)
	{
		if (!Covered.Contains(Call) && !Pending.Contains(Call))
		{
			Missing.Add(Call);
		}
		EXPECT_FALSE(Covered.Contains(Call) && Pending.Contains(Call))
			<< TCHAR_TO_UTF8(*Call) << " has a row: take it off HostileClientPendingRows.cpp";
	}
	Missing.Sort();
	EXPECT_TRUE(Missing.IsEmpty()) << "server calls with no row in the hostile-client table:\n  "
								   << TCHAR_TO_UTF8(*FString::Join(Missing, TEXT("\n  ")));
}
