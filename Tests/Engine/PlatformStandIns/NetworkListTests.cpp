/*
 * Checks how route tables become connectivity flags and how those flags reach a listener through
 * the COM network list interfaces. The first test passes table text straight to
 * ComputeConnectivity. The others write table files into a scratch folder, point the shared
 * watcher at them and advance it with Tick, which rereads the files after a second of ticks. An
 * override set on the watcher takes precedence over the readings until it is cleared. As the
 * watcher outlives each test, the fixture restores its paths and clears its override.
 */
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "NetworkConnectivityWatcher.h"
#include "NetworkListManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
	// Rows are tab separated in the layout of /proc/net/route. The default route has a zero
	// destination and a zero mask; the subnet route has neither.
	const TCHAR* RouteHeading = TEXT("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n");
	const TCHAR* DefaultRoute = TEXT("eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n");
	const TCHAR* SubnetRoute = TEXT("eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n");
	// The IPv6 table has no heading. The second column is the prefix length in hex: 00 for the
	// default route, 80 (128 bits) for the single loopback address.
	const TCHAR* Ipv6Default = TEXT("00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n");
	const TCHAR* Ipv6Loopback = TEXT("00000000000000000000000000000001 80 00000000000000000000000000000000 00 00000000000000000000000000000000 00000000 00000002 00000000 80200001 lo\n");

	// A sink as a game would write one: it records the flags it hears.
	class FRecordingSink final : public INetworkListManagerEvents
	{
	public:
		virtual HRESULT QueryInterface(REFIID Riid, void** Object) override
		{
			if (Riid == IID_IUnknown || Riid == IID_INetworkListManagerEvents)
			{
				*Object = static_cast<INetworkListManagerEvents*>(this);
				// The pointer just handed out carries a reference of its own, as COM requires; the
				// caller gives it back with Release.
				AddRef();
				return S_OK;
			}
			*Object = nullptr;
			return E_NOINTERFACE;
		}
		virtual ULONG AddRef() override { return ++References; }
		// Does not delete at zero: the sink lives on the test's stack, and the count exists to be
		// checked.
		virtual ULONG Release() override { return --References; }
		virtual HRESULT ConnectivityChanged(NLM_CONNECTIVITY NewConnectivity) override
		{
			Heard.Add(NewConnectivity);
			return S_OK;
		}

		TArray<uint32> Heard;
		// The 1 stands for the test's own hold; Advise raises it to 2 and Unadvise brings it back.
		ULONG References = 1;
	};

	// The watcher reads route tables of the test's own in a scratch folder, the system's again after.
	class FNetworkListTablesTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			char Template[] = "/tmp/quillark-netlist-XXXXXX";
			// mkdtemp writes the chosen name over the X characters, so Template has to be a
			// writable array and is copied only afterwards.
			ASSERT_NE(mkdtemp(Template), nullptr);
			Root = Template;
			Route = FPaths::Combine(Root, TEXT("route"));
			Ipv6 = FPaths::Combine(Root, TEXT("ipv6_route"));
		}

		virtual void TearDown() override
		{
			// Get() hands out the same watcher to every test, so an override left here would
			// decide the flags in the next one.
			FNetworkConnectivityWatcher::Get().SetOverride(TOptional<uint32>());
			FNetworkConnectivityWatcher::Get().SetRoutePaths(TEXT("/proc/net/route"), TEXT("/proc/net/ipv6_route"));
			IFileManager::Get().DeleteDirectory(*Root, false, true);
		}

		FString Root;
		FString Route;
		FString Ipv6;
	};
}

TEST(NetworkList, TheRouteTablesGiveTheFlags)
{
	const FString Heading(RouteHeading);
	struct FCase
	{
		const TCHAR* Name;
		FString Route;
		FString Ipv6;
		uint32 Expected;
	} Cases[] = {
		{TEXT("IPv4 default route"), Heading + DefaultRoute + SubnetRoute, FString(), 0x40},
		{TEXT("IPv6 default route"), Heading + SubnetRoute, Ipv6Default, 0x400},
		{TEXT("both"), Heading + DefaultRoute, FString(Ipv6Default) + Ipv6Loopback, 0x440},
		{TEXT("a subnet only"), Heading + SubnetRoute, Ipv6Loopback, 0x20},
		{TEXT("loopback only"), Heading + TEXT("lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"), Ipv6Loopback, 0x0},
		{TEXT("a default route that is down"), Heading + TEXT("eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"), FString(), 0x0},
		{TEXT("nothing readable"), FString(), FString(), 0x0},
		{TEXT("short and odd lines skipped"), Heading + TEXT("eth0\n\x01\x02 garbage\n") + DefaultRoute, TEXT("00 eth0\n"), 0x40},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Default routes of both families add up: 0x40 and 0x400 give 0x440. The subnet flag 0x20
		// appears only when neither family has a default route, so a subnet beside an IPv6 default
		// route gives 0x400, not 0x420. The row that is down differs from DefaultRoute only in its
		// flags, 0002 instead of 0003, and counts for nothing.
		EXPECT_EQ(FNetworkConnectivityWatcher::ComputeConnectivity(Case.Route, Case.Ipv6), Case.Expected);
	}
}

TEST_F(FNetworkListTablesTest, ASinkHearsChangesOfTheSystemAndOfTheOverrideUntilItUnadvises)
{
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(RouteHeading) + SubnetRoute, *Route));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(), *Ipv6));
	FNetworkConnectivityWatcher& Watcher = FNetworkConnectivityWatcher::Get();
	Watcher.SetOverride(TOptional<uint32>());
	Watcher.SetRoutePaths(Route, Ipv6);

	void* Object = nullptr;
	EXPECT_EQ(CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL, IID_INetworkListManager, &Object), E_FAIL) << "COM is not started";
	ASSERT_EQ(CoInitialize(nullptr), S_OK);
	EXPECT_EQ(CoCreateInstance(IID_INetworkListManagerEvents, nullptr, CLSCTX_ALL, IID_INetworkListManager, &Object), CLASS_E_CLASSNOTAVAILABLE);
	ASSERT_EQ(CoCreateInstance(CLSID_NetworkListManager, nullptr, CLSCTX_ALL, IID_INetworkListManager, &Object), S_OK);
	INetworkListManager* Manager = static_cast<INetworkListManager*>(Object);
	NLM_CONNECTIVITY Flags = NLM_CONNECTIVITY_DISCONNECTED;
	// No tick has run since the paths were set, yet the flags already match the subnet route in
	// the file.
	ASSERT_EQ(Manager->GetConnectivity(&Flags), S_OK);
	EXPECT_EQ(Flags, NLM_CONNECTIVITY_IPV4_LOCALNETWORK);

	IConnectionPointContainer* Container = nullptr;
	ASSERT_EQ(Manager->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&Container)), S_OK);
	IConnectionPoint* Point = nullptr;
	EXPECT_EQ(Container->FindConnectionPoint(IID_IUnknown, &Point), CONNECT_E_NOCONNECTION);
	ASSERT_EQ(Container->FindConnectionPoint(IID_INetworkListManagerEvents, &Point), S_OK);
	FRecordingSink Sink;
	DWORD Cookie = 0;
	ASSERT_EQ(Point->Advise(&Sink, &Cookie), S_OK);
	EXPECT_EQ(Sink.References, 2u);

	// The system's tables are read once a second of ticks.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(RouteHeading) + DefaultRoute, *Route));
	// Half a second is not enough for a reading; the second half completes the interval, and only
	// then does the sink hear 0x40.
	Watcher.Tick(0.5f);
	EXPECT_TRUE(Sink.Heard.IsEmpty());
	Watcher.Tick(0.5f);
	EXPECT_EQ(Sink.Heard, TArray<uint32>({0x40}));
	Watcher.Tick(1.f);
	EXPECT_EQ(Sink.Heard.Num(), 1) << "no change, no event";

	Watcher.SetOverride(0u);
	// This tick makes a reading due while the file still holds a default route, which must not
	// replace the override.
	Watcher.Tick(1.f);
	ASSERT_EQ(Manager->GetConnectivity(&Flags), S_OK);
	EXPECT_EQ(Flags, NLM_CONNECTIVITY_DISCONNECTED) << "the override holds over the readings";
	// Clearing the override brings the reading back and tells the sink at once: the final 0x40 is
	// heard without another tick.
	Watcher.SetOverride(TOptional<uint32>());
	EXPECT_EQ(Sink.Heard, TArray<uint32>({0x40, 0x0, 0x40}));

	EXPECT_EQ(Point->Unadvise(Cookie), S_OK);
	// The cookie was used up by the first call, so a second one finds no connection.
	EXPECT_EQ(Point->Unadvise(Cookie), CONNECT_E_NOCONNECTION);
	EXPECT_EQ(Sink.References, 1u);
	// A real change of the flags, made to show that the sink hears nothing more: the count stays
	// at 3.
	Watcher.SetOverride(0u);
	EXPECT_EQ(Sink.Heard.Num(), 3);

	// Each pointer obtained above holds a reference, and all of them are given back before COM is
	// shut down.
	Point->Release();
	Container->Release();
	Manager->Release();
	CoUninitialize();
}

TEST_F(FNetworkListTablesTest, ATableThatCannotBeReadKeepsItsLastReadingAndOnlyTablesWithoutRoutesAreALoss)
{
	IFileManager& Files = IFileManager::Get();
	FNetworkConnectivityWatcher& Watcher = FNetworkConnectivityWatcher::Get();
	Watcher.SetOverride(TOptional<uint32>());

	// A machine without IPv6 has no table for it: a table never read counts as one without routes.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString(RouteHeading) + DefaultRoute, *Route));
	Watcher.SetRoutePaths(Route, Ipv6);
	EXPECT_EQ(Watcher.GetConnectivity(), 0x40u);
	// Written after the first reading, so the first step sees the IPv6 table appear and goes from
	// 0x40 to 0x440.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Ipv6Default, *Ipv6));

	// Each step changes the tables, then a second of ticks reads them.
	struct FStep
	{
		const TCHAR* Name;
		TFunction<void()> Change;
		uint32 Expected;
	} Steps[] = {
		{TEXT("both tables read"), [] {}, 0x440},
		{TEXT("both gone"), [&] { Files.Delete(*Route); Files.Delete(*Ipv6); }, 0x440},
		{TEXT("the IPv4 table back without a default route"), [&] { FFileHelper::SaveStringToFile(FString(RouteHeading) + SubnetRoute, *Route); }, 0x400},
		{TEXT("the IPv6 table a folder that cannot be read"), [&] { Files.MakeDirectory(*Ipv6); }, 0x400},
		{TEXT("the IPv6 table read without a default route"), [&] { Files.DeleteDirectory(*Ipv6); FFileHelper::SaveStringToFile(Ipv6Loopback, *Ipv6); }, 0x20},
		{TEXT("only loopback left: a real loss, at once"), [&] { FFileHelper::SaveStringToFile(FString(RouteHeading), *Route); }, 0x0},
		{TEXT("still unreadable after the loss"), [&] { Files.Delete(*Route); }, 0x0},
		{TEXT("the default route back"), [&] { FFileHelper::SaveStringToFile(FString(RouteHeading) + DefaultRoute, *Route); }, 0x40},
	};
	// The steps build on each other and must keep their order. After both files are gone the last
	// readings stay; when the IPv4 table returns with just a subnet, the remembered IPv6 default
	// route still gives 0x400. Only an IPv6 table that is read and has no default route lowers
	// that to 0x20.
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Name);
		Step.Change();
		Watcher.Tick(FNetworkConnectivityWatcher::ReadInterval);
		EXPECT_EQ(Watcher.GetConnectivity(), Step.Expected);
	}
}
