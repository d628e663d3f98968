#include "NetworkConnectivityWatcher.h"

#include "NetworkListManager.h"

#include <cstdio>

DEFINE_LOG_CATEGORY(LogNetworkList);

namespace
{
	// At most MaxFileBytes of a system file into Out; false, Out untouched, when it cannot be
	// opened or read (a busy machine out of descriptors, an interrupted read).
	bool ReadBounded(const FString& Path, FString& Out)
	{
		FILE* File = std::fopen(TCHAR_TO_UTF8(*Path), "rb");
		if (File == nullptr)
		{
			return false;
		}
		TArray<char> Bytes;
		Bytes.SetNumUninitialized(FNetworkConnectivityWatcher::MaxFileBytes);
		const size_t Read = std::fread(Bytes.GetData(), 1, Bytes.Num(), File);
		const bool bFailed = std::ferror(File) != 0;
		std::fclose(File);
		if (bFailed)
		{
			return false;
		}
		Out = FString(static_cast<int32>(Read), Bytes.GetData());
		return true;
	}

	void Lines(const FString& Text, TArray<FString>& Out)
	{
		Text.ParseIntoArrayLines(Out, true);
		if (Out.Num() > FNetworkConnectivityWatcher::MaxLines)
		{
			Out.SetNum(FNetworkConnectivityWatcher::MaxLines);
		}
	}

	void Columns(const FString& Line, TArray<FString>& Out)
	{
		Line.ParseIntoArrayWS(Out);
	}
}

FNetworkConnectivityWatcher& FNetworkConnectivityWatcher::Get()
{
	static FNetworkConnectivityWatcher Watcher;
	return Watcher;
}

uint32 FNetworkConnectivityWatcher::ComputeConnectivity(const FString& RouteText, const FString& Ipv6RouteText)
{
	constexpr uint32 RouteUp = 0x1;
	bool bInterfaceUp = false;
	uint32 Result = 0;
	TArray<FString> TextLines;
	TArray<FString> Fields;
	// "Iface Destination Gateway Flags ...", numbers in hex; the first line is the heading.
	Lines(RouteText, TextLines);
	for (int32 Index = 1; Index < TextLines.Num(); ++Index)
	{
		Columns(TextLines[Index], Fields);
		if (Fields.Num() < 4 || Fields[0] == TEXT("lo") || (FCString::Strtoui64(*Fields[3], nullptr, 16) & RouteUp) == 0)
		{
			continue;
		}
		bInterfaceUp = true;
		Result |= Fields[1] == TEXT("00000000") ? uint32(NLM_CONNECTIVITY_IPV4_INTERNET) : 0u;
	}
	// "destination prefix source prefix next-hop metric refs use flags iface", no heading.
	Lines(Ipv6RouteText, TextLines);
	for (const FString& Line : TextLines)
	{
		Columns(Line, Fields);
		if (Fields.Num() < 10 || Fields[9] == TEXT("lo") || (FCString::Strtoui64(*Fields[8], nullptr, 16) & RouteUp) == 0)
		{
			continue;
		}
		bInterfaceUp = true;
		Result |= Fields[0] == TEXT("00000000000000000000000000000000") && Fields[1] == TEXT("00") ? uint32(NLM_CONNECTIVITY_IPV6_INTERNET) : 0u;
	}
	return Result != 0 || !bInterfaceUp ? Result : uint32(NLM_CONNECTIVITY_IPV4_LOCALNETWORK);
}

void FNetworkConnectivityWatcher::SetRoutePaths(const FString& InRoutePath, const FString& InIpv6RoutePath)
{
	RouteTable = FRouteTable{InRoutePath};
	Ipv6RouteTable = FRouteTable{InIpv6RoutePath};
	Read();
}

void FNetworkConnectivityWatcher::Tick(float DeltaSeconds)
{
	SinceRead += FMath::Max(0.f, DeltaSeconds);
	if (!bKnown || SinceRead >= ReadInterval)
	{
		Read();
	}
}

uint32 FNetworkConnectivityWatcher::GetConnectivity()
{
	if (!bKnown)
	{
		Read();
	}
	return Flags;
}

void FNetworkConnectivityWatcher::Read()
{
	SinceRead = 0.0;
	// A table that cannot be read says nothing of the network: its last reading stands (none yet:
	// no routes, as on a machine without IPv6), so only tables read without routes take it offline.
	ReadTable(RouteTable);
	ReadTable(Ipv6RouteTable);
	SystemFlags = ComputeConnectivity(RouteTable.Text, Ipv6RouteTable.Text);
	Apply(Override.IsSet() ? Override.GetValue() : SystemFlags);
}

void FNetworkConnectivityWatcher::ReadTable(FRouteTable& Table)
{
	const bool bRead = ReadBounded(Table.Path, Table.Text);
	if (!bRead && Table.bRead)
	{
		UE_LOG(LogNetworkList, Warning, TEXT("NetworkList: %s could not be read; its last reading stands"), *Table.Path);
	}
	Table.bRead = bRead;
}

void FNetworkConnectivityWatcher::SetOverride(TOptional<uint32> InFlags)
{
	Override = InFlags;
	if (Override.IsSet())
	{
		Apply(Override.GetValue());
	}
	else
	{
		Read();
	}
}

void FNetworkConnectivityWatcher::Apply(uint32 NewFlags)
{
	if (bKnown && NewFlags == Flags)
	{
		return;
	}
	bKnown = true;
	Flags = NewFlags;
	UE_LOG(LogNetworkList, Log, TEXT("NetworkList: connectivity 0x%x"), Flags);
	// A listener may remove itself (or another) while it hears the change.
	const TArray<TPair<int32, FListener>> Heard = Listeners;
	for (const TPair<int32, FListener>& Pair : Heard)
	{
		if (Listeners.ContainsByPredicate([&Pair](const TPair<int32, FListener>& Live) { return Live.Key == Pair.Key; }))
		{
			Pair.Value(Flags);
		}
	}
}

int32 FNetworkConnectivityWatcher::AddListener(FListener Listener)
{
	const int32 Handle = NextHandle++;
	Listeners.Emplace(Handle, MoveTemp(Listener));
	return Handle;
}

void FNetworkConnectivityWatcher::RemoveListener(int32 Handle)
{
	Listeners.RemoveAll([Handle](const TPair<int32, FListener>& Pair) { return Pair.Key == Handle; });
}
