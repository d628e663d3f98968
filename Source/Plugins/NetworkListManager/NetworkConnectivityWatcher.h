#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"
#include "Misc/Optional.h"

NETWORKLISTMANAGER_API DECLARE_LOG_CATEGORY_EXTERN(LogNetworkList, Log, All);

/*
 * This machine's connectivity as the network list's flags, read from the system every
 * ReadInterval seconds of the ticks it is given (the game thread's): a default IPv4 route in
 * "/proc/net/route" sets 0x40, a default IPv6 route in "/proc/net/ipv6_route" 0x400, and an
 * interface other than loopback with a route but neither default gives 0x20. A change is logged
 * ("NetworkList: connectivity 0x40") and told to the listeners. A table that cannot be opened or
 * read keeps its last reading, so only a reading without routes is a loss. An override (the console's
 * NetworkList.StandIn.Connectivity) replaces the reading until it is set back to automatic.
 */
class NETWORKLISTMANAGER_API FNetworkConnectivityWatcher
{
public:
	static constexpr double ReadInterval = 1.0;
	// The most of a system file read, and of its lines looked at.
	static constexpr int32 MaxFileBytes = 64 * 1024;
	static constexpr int32 MaxLines = 512;

	static FNetworkConnectivityWatcher& Get();

	void Tick(float DeltaSeconds);
	// The flags now (read at once the first time).
	uint32 GetConnectivity();
	void SetOverride(TOptional<uint32> Flags);
	bool IsOverridden() const { return Override.IsSet(); }

	using FListener = TFunction<void(uint32 Flags)>;
	int32 AddListener(FListener Listener);
	void RemoveListener(int32 Handle);

	// The flags of the two route tables' text and whether a non-loopback interface has a route.
	static uint32 ComputeConnectivity(const FString& RouteText, const FString& Ipv6RouteText);
	// Where the tables are read from (tests give their own files).
	void SetRoutePaths(const FString& InRoutePath, const FString& InIpv6RoutePath);

private:
	struct FRouteTable
	{
		FString Path;
		// The last reading, and whether the last attempt read it.
		FString Text;
		bool bRead = false;
	};

	void Read();
	void ReadTable(FRouteTable& Table);
	void Apply(uint32 NewFlags);

	FRouteTable RouteTable{TEXT("/proc/net/route")};
	FRouteTable Ipv6RouteTable{TEXT("/proc/net/ipv6_route")};
	double SinceRead = 0.0;
	uint32 SystemFlags = 0;
	uint32 Flags = 0;
	bool bKnown = false;
	TOptional<uint32> Override;
	TArray<TPair<int32, FListener>> Listeners;
	int32 NextHandle = 1;
};
