/*
 * Sends HTTP requests through the engine's module to a test server on the loopback address and
 * checks what arrives there, what the completion callback gets and what is logged. A request is
 * built with a callback that writes into a local record, started, and then driven by ticking the
 * module, which is where completions are delivered. Several tests tick some frames more after the
 * first completion, so that a second one would show up in the count. The module is one shared
 * object, so tests that change its limits put the old values back.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Http/HttpTestTicker.h"
#include "Http/LoopbackHttpServer.h"
#include "Logging/CapturedLog.h"
#include "HttpManager.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"

namespace
{
// Calls shows a completion that comes twice or not at all; the other fields hold the arguments of
// the latest call. The shared pointers keep the response and the request alive for the checks
// after the callback has returned.
struct FCompletionLog
{
	int Calls = 0;
	bool bConnected = false;
	FHttpResponsePtr Response;
	FHttpRequestPtr Request;
};

// Log is captured by reference, so it must stay in scope until the completion has come or can no
// longer come. The caller still has to start the request.
FHttpRequestRef MakeRequest(const std::string& Url, const TCHAR* Verb, FCompletionLog& Log)
{
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetURL(FString(Url));
	Request->SetVerb(Verb);
	Request->OnProcessRequestComplete().BindLambda([&Log](FHttpRequestPtr InRequest, FHttpResponsePtr InResponse, bool bConnected)
	{
		++Log.Calls;
		Log.bConnected = bConnected;
		Log.Response = InResponse;
		Log.Request = InRequest;
	});
	return Request;
}

std::string ToStd(const FString& Text)
{
	return Text.ToStdString();
}
}

// A null Body or ContentType means that the request sets none, which differs from setting an empty
// one.
struct FVerbCase
{
	const TCHAR* Verb;
	const char* Body;
	const char* ContentType;
};

class HttpVerbTest : public ::testing::TestWithParam<FVerbCase>
{
};

TEST_P(HttpVerbTest, SendsVerbPathHeadersAndBodyAndDeliversTheAnswerOnce)
{
	const FVerbCase& Case = GetParam();
	FLoopbackHttpServer Server;
	Server.Enqueue({201, "{\"ok\":true}", {{"X-Reply", "yes"}}});
	FCompletionLog Log;
	// The colon and the repeated x key must reach the server unchanged.
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/a/b:c?x=1&x=2", Case.Verb, Log);
	Request->SetHeader(TEXT("X-Custom"), TEXT("first"));
	// Header names ignore case, so this replaces the first value instead of adding a second
	// header.
	Request->SetHeader(TEXT("x-custom"), TEXT("second"));
	if (Case.ContentType != nullptr)
	{
		Request->SetHeader(TEXT("Content-Type"), Case.ContentType);
	}
	if (Case.Body != nullptr)
	{
		Request->SetContentAsString(Case.Body);
	}

	ASSERT_TRUE(Request->ProcessRequest());
	EXPECT_EQ(Log.Calls, 0) << "completions only arrive from the module's tick";
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Processing);
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	// The answer has been delivered once; these frames give a repeated completion the chance to
	// show.
	TickHttpFrames(20);

	EXPECT_EQ(Log.Calls, 1);
	EXPECT_TRUE(Log.bConnected);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Succeeded);
	ASSERT_TRUE(Log.Response.IsValid());
	EXPECT_EQ(Log.Response->GetResponseCode(), 201);
	EXPECT_EQ(ToStd(Log.Response->GetContentAsString()), "{\"ok\":true}");
	EXPECT_EQ(ToStd(Log.Response->GetHeader(TEXT("x-reply"))), "yes");
	EXPECT_EQ(Log.Request.Get(), &Request.Get());

	std::vector<FRecordedHttpRequest> Received = Server.GetRequests();
	ASSERT_EQ(Received.size(), 1u);
	EXPECT_EQ(Received[0].Method, ToStd(FString(Case.Verb)));
	EXPECT_EQ(Received[0].Target, "/a/b:c?x=1&x=2");
	EXPECT_EQ(Received[0].Header("X-Custom"), "second");
	EXPECT_EQ(Received[0].Body, Case.Body != nullptr ? Case.Body : "");
	// A request without a type must not gain one on the way, not even a POST.
	EXPECT_EQ(Received[0].HasHeader("Content-Type"), Case.ContentType != nullptr);
	if (Case.ContentType != nullptr)
	{
		EXPECT_EQ(Received[0].Header("Content-Type"), Case.ContentType);
	}
}

INSTANTIATE_TEST_SUITE_P(Verbs, HttpVerbTest,
	::testing::Values(
		FVerbCase{TEXT("GET"), nullptr, nullptr},
		FVerbCase{TEXT("POST"), "{\"a\":1}", "application/json"},
		FVerbCase{TEXT("POST"), nullptr, nullptr},
		FVerbCase{TEXT("PATCH"), "{\"data\":{}}", "application/json"},
		FVerbCase{TEXT("DELETE"), nullptr, nullptr},
		FVerbCase{TEXT("PUT"), "text", "text/plain"}));

TEST(HttpRequest, ErrorStatusIsAConnectedCompletionWithItsBody)
{
	// bConnected says that an answer came back, not that it was a good one: a 404 has it set and
	// brings its body, so callers must look at the response code.
	FLoopbackHttpServer Server;
	Server.Enqueue({404, "missing"});
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/x", TEXT("GET"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	EXPECT_TRUE(Log.bConnected);
	ASSERT_TRUE(Log.Response.IsValid());
	EXPECT_EQ(Log.Response->GetResponseCode(), 404);
	EXPECT_EQ(ToStd(Log.Response->GetContentAsString()), "missing");
}

TEST(HttpRequest, NothingListeningCompletesOnceAsConnectionError)
{
	const uint16_t Port = FLoopbackHttpServer::FindClosedPort();
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest("http://127.0.0.1:" + std::to_string(Port) + "/", TEXT("GET"), Log);
	Request->SetTimeout(5.0f);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	TickHttpFrames(20);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bConnected);
	EXPECT_FALSE(Log.Response.IsValid());
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed_ConnectionError);
}

TEST(HttpRequest, SilentServerTimesOutOnceWithAFailure)
{
	FLoopbackHttpServer Server;
	FCannedHttpResponse Silent;
	Silent.bNeverAnswer = true;
	Server.SetDefault(Silent);
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/slow", TEXT("GET"), Log);
	Request->SetTimeout(0.3f);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	TickHttpFrames(20);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bConnected);
	// The connection was made, so the status is Failed and not Failed_ConnectionError. One request
	// at the server shows that the timeout was not followed by a retry.
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
	EXPECT_EQ(Server.GetRequestCount(), 1u);
}

TEST(HttpRequest, ModuleDefaultTimeOutAppliesWithoutARequestTimeOut)
{
	FLoopbackHttpServer Server;
	FCannedHttpResponse Silent;
	Silent.bNeverAnswer = true;
	Server.SetDefault(Silent);
	const float Previous = FHttpModule::Get().GetHttpTimeout();
	FHttpModule::Get().SetHttpTimeout(0.3f);
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/slow", TEXT("GET"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	// The result is kept instead of asserted on the spot: a failing ASSERT leaves the function,
	// and the short timeout would then stay in force for later tests.
	const bool bDone = TickHttpUntil([&] { return Log.Calls > 0; });
	FHttpModule::Get().SetHttpTimeout(Previous);
	ASSERT_TRUE(bDone);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bConnected);
}

TEST(HttpRequest, BodyLargerThanTheLimitFails)
{
	FLoopbackHttpServer Server;
	// 64 KiB against a limit of 1024 bytes. The whole response is dropped, so no shortened body
	// reaches the caller.
	Server.Enqueue({200, std::string(64 * 1024, 'x')});
	const int64 Previous = FHttpModule::Get().GetMaxResponseBytes();
	FHttpModule::Get().SetMaxResponseBytes(1024);
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/big", TEXT("GET"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	const bool bDone = TickHttpUntil([&] { return Log.Calls > 0; });
	FHttpModule::Get().SetMaxResponseBytes(Previous);
	ASSERT_TRUE(bDone);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bConnected);
	EXPECT_FALSE(Log.Response.IsValid());
}

TEST(HttpRequest, BodyAtTheLimitIsAccepted)
{
	FLoopbackHttpServer Server;
	// Exactly as many bytes as allowed: the limit is inclusive.
	Server.Enqueue({200, std::string(1024, 'x')});
	const int64 Previous = FHttpModule::Get().GetMaxResponseBytes();
	FHttpModule::Get().SetMaxResponseBytes(1024);
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/big", TEXT("GET"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	const bool bDone = TickHttpUntil([&] { return Log.Calls > 0; });
	FHttpModule::Get().SetMaxResponseBytes(Previous);
	ASSERT_TRUE(bDone);
	EXPECT_TRUE(Log.bConnected);
	ASSERT_TRUE(Log.Response.IsValid());
	EXPECT_EQ(Log.Response->GetContentLength(), 1024);
}

TEST(HttpRequest, RequestThatCannotStartStillCompletesOnceFromTheTick)
{
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest("", TEXT("GET"), Log);
	// The false return does not replace the completion. That still comes from a later tick, not
	// from inside ProcessRequest, so a caller that cleans up in both places would do it twice.
	EXPECT_FALSE(Request->ProcessRequest());
	EXPECT_EQ(Log.Calls, 0);
	TickHttpFrames(3);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bConnected);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
}

TEST(HttpRequest, MalformedUrlCompletesOnceWithAFailure)
{
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest("/gs-quillark/no-host", TEXT("GET"), Log);
	// The return value is left open here, whether the bad URL is noticed at the start or later.
	// What counts is the single failed completion.
	Request->ProcessRequest();
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	TickHttpFrames(5);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bConnected);
}

TEST(HttpRequest, OnlyHttpSchemesAreFetched)
{
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest("file:///etc/hostname", TEXT("GET"), Log);
	Request->ProcessRequest();
	// A scheme other than HTTP ends like a failed connection: a completion comes, without a
	// response.
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	EXPECT_FALSE(Log.bConnected);
	EXPECT_FALSE(Log.Response.IsValid());
}

TEST(HttpRequest, CancelCompletesOnceWithAFailure)
{
	FLoopbackHttpServer Server;
	FCannedHttpResponse Silent;
	Silent.bNeverAnswer = true;
	Server.SetDefault(Silent);
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/slow", TEXT("GET"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	// Frames before the cancel let the request get under way. The second cancel must not add a
	// completion to the first one's.
	TickHttpFrames(5);
	Request->CancelRequest();
	Request->CancelRequest();
	TickHttpFrames(5);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_FALSE(Log.bConnected);
	EXPECT_EQ(Request->GetStatus(), EHttpRequestStatus::Failed);
}

TEST(HttpRequest, ProcessingTwiceWhileRunningIsRefused)
{
	FLoopbackHttpServer Server;
	Server.Enqueue({200, "{}"});
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/once", TEXT("GET"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	// The refusal concerns this call alone: the running request goes on, completes once and is
	// sent once.
	EXPECT_FALSE(Request->ProcessRequest());
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	TickHttpFrames(10);
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_EQ(Server.GetRequestCount(), 1u);
}

// A header that cannot be sent as given fails the whole request: sent without it, a call meant
// to carry a bearer token would go out unauthenticated. The value is never logged.
TEST(HttpRequest, HeaderWithALineBreakFailsTheRequestUnsent)
{
	const struct
	{
		const TCHAR* Name;
		const TCHAR* Value;
	} Cases[] = {
		{TEXT("Authorization"), TEXT("Bearer abc\r\nX-Injected: 1")},
		{TEXT("Authorization"), TEXT("Bearer abc\n")},
		{TEXT("X-Bad\rName"), TEXT("abc")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(ToStd(FString(Case.Name)));
		FLoopbackHttpServer Server;
		// The server would answer if asked, so the count of 0 further down comes from the request
		// being held back.
		Server.SetDefault({200, ""});
		FCapturedLog Captured(TEXT("LogHttp"));
		FCompletionLog Log;
		FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/h?key=1", TEXT("GET"), Log);
		Request->SetHeader(TEXT("X-Fine"), TEXT("ok"));
		Request->SetHeader(Case.Name, Case.Value);
		EXPECT_FALSE(Request->ProcessRequest());
		TickHttpFrames(5);
		EXPECT_EQ(Log.Calls, 1);
		EXPECT_FALSE(Log.bConnected);
		EXPECT_EQ(Server.GetRequestCount(), 0u);
		ASSERT_EQ(Captured.Lines.size(), 1u);
		// rfind with position 0 tests for a prefix. The path is logged as /h, without ?key=1.
		EXPECT_EQ(Captured.Lines[0].rfind("GET /h failed: header ", 0), 0u) << Captured.Lines[0];
		// Each row carries abc in its value, so this catches the value in the log whichever row
		// runs.
		EXPECT_EQ(Captured.Lines[0].find("abc"), std::string::npos) << Captured.Lines[0];
		EXPECT_EQ(Captured.Lines[0].find('\r'), std::string::npos);
	}
}

// Each failed request leaves one line naming the verb, the path without its query, and why;
// never the query, a header or the body, which may carry credentials.
TEST(HttpRequest, FailureLogsOneLineWithVerbPathAndReason)
{
	// A login in the URL, which the expected line lacks.
	const std::string Closed = "http://user:pw@127.0.0.1:" + std::to_string(FLoopbackHttpServer::FindClosedPort());
	FLoopbackHttpServer Server;
	Server.SetDefault({200, std::string(4096, 'x')});
	// Lines are compared whole: /v1/boards/b1?token=secret must appear as /v1/boards/b1, and an
	// empty URL is written as (no URL) where the path would be. The second row needs the limit of
	// 1024 set below, against the server's 4096 bytes.
	const struct
	{
		const char* Name;
		std::string Url;
		const TCHAR* Verb;
		std::string Expected;
	} Cases[] = {
		{"NothingListening", Closed + "/v1/boards/b1?token=secret", TEXT("POST"), "POST /v1/boards/b1 failed: Couldn't connect to server"},
		{"BodyTooLarge", Server.GetBaseUrl() + "/big?token=secret", TEXT("GET"), "GET /big failed: the response body is larger than 1024 bytes"},
		{"NoUrl", "", TEXT("DELETE"), "DELETE (no URL) failed: no URL"},
	};
	const int64 Previous = FHttpModule::Get().GetMaxResponseBytes();
	FHttpModule::Get().SetMaxResponseBytes(1024);
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FCapturedLog Captured(TEXT("LogHttp"));
		FCompletionLog Log;
		FHttpRequestRef Request = MakeRequest(Case.Url, Case.Verb, Log);
		Request->SetHeader(TEXT("Authorization"), TEXT("Bearer secret"));
		Request->SetContentAsString(TEXT("{\"secret\":1}"));
		Request->ProcessRequest();
		EXPECT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
		TickHttpFrames(3);
		EXPECT_FALSE(Log.bConnected);
		ASSERT_EQ(Captured.Lines.size(), 1u);
		EXPECT_EQ(Captured.Lines[0], Case.Expected);
	}
	FHttpModule::Get().SetMaxResponseBytes(Previous);
}

TEST(HttpRequest, SuccessAndErrorStatusesLogNothing)
{
	FLoopbackHttpServer Server;
	// A 404 is a finished exchange, so it stays out of the log just like the 200. Reporting it is
	// up to the caller.
	Server.Enqueue({200, "{}"});
	Server.Enqueue({404, "gone"});
	FCapturedLog Captured(TEXT("LogHttp"));
	for (int Round = 0; Round < 2; ++Round)
	{
		// A new record per round, or the second wait would end at once on the first round's call.
		FCompletionLog Log;
		FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/x", TEXT("GET"), Log);
		ASSERT_TRUE(Request->ProcessRequest());
		ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
		EXPECT_TRUE(Log.bConnected);
	}
	EXPECT_TRUE(Captured.Lines.empty());
}

// What the caller built is what goes out: "." and ".." segments are not folded away, which
// would send the request to another endpoint.
TEST(HttpRequest, DotSegmentsAreSentAsGiven)
{
	FLoopbackHttpServer Server;
	Server.SetDefault({200, ""});
	FCompletionLog Log;
	// Folding would turn this path into /messages/m1.
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/boxes/../messages/./m1?q=..", TEXT("DELETE"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	std::vector<FRecordedHttpRequest> Received = Server.GetRequests();
	ASSERT_EQ(Received.size(), 1u);
	EXPECT_EQ(Received[0].Target, "/boxes/../messages/./m1?q=..");
}

// An announced length sizes the body once, instead of growing it chunk by chunk.
TEST(HttpRequest, AnnouncedContentLengthIsReservedExactly)
{
	FLoopbackHttpServer Server;
	// 1048593 bytes, a little over a round size, so that a buffer grown in steps is unlikely to
	// end at exactly this capacity.
	constexpr int32 Size = 1024 * 1024 + 17;
	Server.Enqueue({200, std::string(Size, 'y')});
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/large", TEXT("GET"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	ASSERT_TRUE(Log.Response.IsValid());
	EXPECT_EQ(Log.Response->GetContentLength(), Size);
	// Max is the allocated capacity; equal to the size, it leaves no slack.
	EXPECT_EQ(Log.Response->GetContent().Max(), Size);
}

TEST(HttpRequest, CompletionMayStartAnotherRequest)
{
	FLoopbackHttpServer Server;
	Server.SetDefault({200, "{}"});
	FCompletionLog Second;
	// Built before First, whose callback starts it. That start happens while the module is
	// delivering completions, so the module must accept a new request in the middle of its tick.
	FHttpRequestRef Follow = MakeRequest(Server.GetBaseUrl() + "/second", TEXT("GET"), Second);
	int FirstCalls = 0;
	FHttpRequestRef First = FHttpModule::Get().CreateRequest();
	First->SetURL(FString(Server.GetBaseUrl() + "/first"));
	First->OnProcessRequestComplete().BindLambda([&](FHttpRequestPtr, FHttpResponsePtr, bool)
	{
		++FirstCalls;
		Follow->ProcessRequest();
	});
	ASSERT_TRUE(First->ProcessRequest());
	ASSERT_TRUE(TickHttpUntil([&] { return Second.Calls > 0; }));
	EXPECT_EQ(FirstCalls, 1);
	EXPECT_EQ(Second.Calls, 1);
	EXPECT_EQ(Server.GetRequestCount(), 2u);
}

TEST(HttpRequest, ShutdownDropsRunningRequestsWithoutCompletions)
{
	FLoopbackHttpServer Server;
	FCannedHttpResponse Silent;
	Silent.bNeverAnswer = true;
	Server.SetDefault(Silent);
	FCompletionLog Log;
	FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/slow", TEXT("GET"), Log);
	ASSERT_TRUE(Request->ProcessRequest());
	TickHttpFrames(3);
	// Unlike CancelRequest, shutdown drops the request without a completion. Code that waits for
	// the callback gets no notice here.
	FHttpModule::Get().Shutdown();
	TickHttpFrames(5);
	EXPECT_EQ(Log.Calls, 0);
	EXPECT_EQ(FHttpModule::Get().GetHttpManager().GetNumRequests(), 0);
}

// A request made and started on a worker is queued and runs from the game thread's next tick; its
// completion is delivered there too.
TEST(HttpRequest, RequestStartedOnAWorkerRunsFromTheGameThreadTick)
{
	FLoopbackHttpServer Server;
	Server.SetDefault({204, ""});
	FCompletionLog Log;
	std::thread::id CompletionThread;
	bool bStarted = false;
	std::thread Worker([&]
	{
		// This reference ends with the worker, so the queue must hold the request itself until the
		// tick.
		FHttpRequestRef Request = MakeRequest(Server.GetBaseUrl() + "/write", TEXT("POST"), Log);
		Request->SetContentAsString(TEXT("line"));
		// Replaces the callback bound by MakeRequest, in order to note the thread as well.
		Request->OnProcessRequestComplete().BindLambda([&](FHttpRequestPtr, FHttpResponsePtr InResponse, bool bConnected)
		{
			++Log.Calls;
			Log.bConnected = bConnected;
			Log.Response = InResponse;
			CompletionThread = std::this_thread::get_id();
		});
		bStarted = Request->ProcessRequest();
		EXPECT_FALSE(Request->ProcessRequest()) << "a queued request counts as running";
	});
	// Joining first makes bStarted readable here and shows that no send happened from the worker.
	Worker.join();
	ASSERT_TRUE(bStarted);
	EXPECT_EQ(Server.GetRequestCount(), 0u) << "nothing is sent before the game thread ticks";
	ASSERT_TRUE(TickHttpUntil([&] { return Log.Calls > 0; }));
	EXPECT_EQ(Log.Calls, 1);
	EXPECT_TRUE(Log.bConnected);
	ASSERT_TRUE(Log.Response.IsValid());
	EXPECT_EQ(Log.Response->GetResponseCode(), 204);
	EXPECT_EQ(CompletionThread, std::this_thread::get_id());
	EXPECT_EQ(Server.GetRequestCount(), 1u);
}
