/*
 * Checks the public address lookup against a local HTTP server whose answers are queued before
 * each fetch. SetEchoURL points the lookup at that server, and Fetch starts a request and ticks
 * the HTTP manager until nothing is pending, so the expectations after it see the finished result.
 * The steps build on each other: an address accepted in one step is what the refused answers after
 * it must leave in place.
 */
#include "CorvainHelperLibrary.h"
#include "Http/LoopbackHttpServer.h"
#include "HttpManager.h"
#include "HttpModule.h"
#include "HAL/IConsoleManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>
#include <thread>

namespace
{
	void SetEchoURL(const std::string& URL)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(TEXT("Corvain.PublicIPEchoURL"));
		ASSERT_NE(Variable, nullptr);
		Variable->Set(URL.c_str());
	}

	// Ticks the HTTP module until every request has delivered its completion (bounded).
	void FinishRequests()
	{
		// 4000 steps with 2 ms of sleep each give a stuck request at least 8 s of real time before
		// the assertion below fails.
		for (int32 Step = 0; Step < 4000 && FHttpModule::Get().GetHttpManager().GetNumRequests() > 0; ++Step)
		{
			FHttpModule::Get().Tick(0.005f);
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
		ASSERT_EQ(FHttpModule::Get().GetHttpManager().GetNumRequests(), 0);
	}

	void Fetch()
	{
		UCorvainHelperLibrary::FetchPublicIP();
		FinishRequests();
	}
}

// One sequence: the address and the ready flag live for the whole process.
TEST(PublicAddress, KeepsOnlySuccessfulAnswers)
{
	// Must come before the first fetch in the process, since later steps see the flag already set.
	EXPECT_FALSE(UCorvainHelperLibrary::IsPublicIPReady());
	EXPECT_EQ(UCorvainHelperLibrary::WhatIsMyPublicIP(), TEXT(""));

	FLoopbackHttpServer Server;
	SetEchoURL(Server.GetBaseUrl());

	Server.Enqueue({500, "internal error"});
	Fetch();
	EXPECT_TRUE(UCorvainHelperLibrary::IsPublicIPReady()) << "a failed answer still completes";
	EXPECT_EQ(UCorvainHelperLibrary::WhatIsMyPublicIP(), TEXT(""));

	Server.Enqueue({200, "203.0.113.7\n"});
	Fetch();
	EXPECT_EQ(UCorvainHelperLibrary::WhatIsMyPublicIP(), TEXT("203.0.113.7")) << "the address without its line break";

	// Answers that are no address keep the one before.
	for (const std::pair<int, std::string>& Refused : std::vector<std::pair<int, std::string>>{
			 {503, "198.51.100.1"}, {200, "<html>Sign in to the hotel network</html>"}, {200, "203.0.113.999"}, {200, ""}, {200, "198.51.100.1 extra"}})
	{
		Server.Enqueue({Refused.first, Refused.second});
		Fetch();
		EXPECT_EQ(UCorvainHelperLibrary::WhatIsMyPublicIP(), TEXT("203.0.113.7")) << Refused.first << " " << Refused.second;
	}

	Server.Enqueue({200, " 2001:db8::1\r\n"});
	Fetch();
	EXPECT_EQ(UCorvainHelperLibrary::WhatIsMyPublicIP(), TEXT("2001:db8::1"));

	Server.Enqueue({200, "198.51.100.2"});
	Server.Enqueue({200, "198.51.100.3"});
	UCorvainHelperLibrary::FetchPublicIP();
	UCorvainHelperLibrary::FetchPublicIP();
	FinishRequests();
	// The two requests may finish in either order, so both addresses are accepted, and the winner
	// is kept for the last check.
	const FString Last = UCorvainHelperLibrary::WhatIsMyPublicIP();
	EXPECT_TRUE(Last == TEXT("198.51.100.2") || Last == TEXT("198.51.100.3")) << *Last;

	const std::vector<FRecordedHttpRequest> Requests = Server.GetRequests();
	// 1 failed, 1 accepted, 5 refused, 1 IPv6 and 2 overlapping fetches make 10, so overlapping
	// calls are each sent.
	ASSERT_EQ(Requests.size(), 10u);
	EXPECT_EQ(Requests[0].Method, "GET");
	EXPECT_EQ(Requests[0].Target, "/?format=plaintext");

	SetEchoURL("http://127.0.0.1:" + std::to_string(FLoopbackHttpServer::FindClosedPort()));
	Fetch();
	EXPECT_TRUE(UCorvainHelperLibrary::IsPublicIPReady());
	EXPECT_EQ(UCorvainHelperLibrary::WhatIsMyPublicIP(), Last) << "a connection failure keeps the previous address";
}
