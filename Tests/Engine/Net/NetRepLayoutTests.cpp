// The server walks a class's settled list of the commands a connection may be sent instead of
// asking every command's condition each frame: the list must be exactly what the conditions give.
#include "NetTestActor.h"

#include "Net/RepLayout.h"
#include "UObject/Property.h"

#include <gtest/gtest.h>

namespace
{
	struct FConnectionFlags
	{
		bool bNetInitial;
		bool bNetOwner;
		bool bNetSimulated;
	};

	TArray<uint16> AllowedByConditions(const FRepLayout& Layout, const FConnectionFlags& Flags)
	{
		TArray<uint16> Allowed;
		const TArray<FRepLayoutCmd>& Cmds = Layout.GetCmds();
		for (int32 Index = 0; Index < Cmds.Num(); ++Index)
		{
			if (Cmds[Index].bEnabled && UE::Net::ConditionAllows(Cmds[Index].Condition, Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated))
			{
				Allowed.Add(static_cast<uint16>(Index));
			}
		}
		return Allowed;
	}

	bool IsAllowed(const FRepLayout& Layout, const FConnectionFlags& Flags, const TCHAR* PropertyName)
	{
		const TArray<FRepLayoutCmd>& Cmds = Layout.GetCmds();
		for (const uint16 Index : Layout.GetAllowedCmds(Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated))
		{
			if (Cmds[Index].Property->GetName() == PropertyName)
			{
				return true;
			}
		}
		return false;
	}
}

TEST(NetRepLayout, EachConnectionsListIsWhatTheConditionsAllow)
{
	const FRepLayout& Layout = FRepLayout::Get(ANetTestActor::StaticClass());
	for (int32 Bits = 0; Bits < 8; ++Bits)
	{
		const FConnectionFlags Flags{(Bits & 1) != 0, (Bits & 2) != 0, (Bits & 4) != 0};
		EXPECT_EQ(Layout.GetAllowedCmds(Flags.bNetInitial, Flags.bNetOwner, Flags.bNetSimulated), AllowedByConditions(Layout, Flags))
			<< "initial " << Flags.bNetInitial << ", owner " << Flags.bNetOwner << ", simulated " << Flags.bNetSimulated;
	}
}

TEST(NetRepLayout, ConditionedPropertiesGoOnlyToTheirConnections)
{
	struct FCase
	{
		const TCHAR* Property;
		FConnectionFlags Flags;
		bool bAllowed;
	};
	const FCase Cases[] = {
		{TEXT("Health"), {false, false, false}, true},
		{TEXT("Health"), {true, true, true}, true},
		{TEXT("OwnerOnlyValue"), {false, true, false}, true},
		{TEXT("OwnerOnlyValue"), {true, false, true}, false},
		{TEXT("SkipOwnerValue"), {false, false, true}, true},
		{TEXT("SkipOwnerValue"), {true, true, false}, false},
		{TEXT("SimulatedOnlyValue"), {false, false, true}, true},
		{TEXT("SimulatedOnlyValue"), {true, true, false}, false},
		{TEXT("InitialOnlyValue"), {true, false, false}, true},
		{TEXT("InitialOnlyValue"), {false, true, true}, false},
	};
	const FRepLayout& Layout = FRepLayout::Get(ANetTestActor::StaticClass());
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(IsAllowed(Layout, Case.Flags, Case.Property), Case.bAllowed)
			<< TCHAR_TO_UTF8(Case.Property) << ": initial " << Case.Flags.bNetInitial << ", owner " << Case.Flags.bNetOwner << ", simulated "
			<< Case.Flags.bNetSimulated;
	}
}
