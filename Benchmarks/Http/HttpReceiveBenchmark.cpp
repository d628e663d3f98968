#include "CoreMinimal.h"
#include "HttpModule.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

/*
 * Receipt of a large answer on the game thread: the request starts, the HTTP module is ticked
 * at 60 frames a second as the host does, and the time ends at the completion callback.
 *
 * The server is a child process, so that the memory measured is the client's alone. It answers
 * every connection with an 8 MiB body, with a Content-Length (Arg 1) or delimited by closing the
 * connection (Arg 0, no size known in advance).
 *
 * Counters: CallbackMs is the wall time from the request to its callback; PeakOverBody is the
 * process's peak resident growth during the receipt divided by the body size.
 */
namespace
{
constexpr int64 BodyBytes = 8 * 1024 * 1024;

class FForkedHttpServer
{
public:
	FForkedHttpServer()
	{
		Listen = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in Address{};
		Address.sin_family = AF_INET;
		Address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t Length = sizeof(Address);
		if (Listen < 0 || ::bind(Listen, reinterpret_cast<sockaddr*>(&Address), sizeof(Address)) != 0 || ::listen(Listen, 16) != 0
			|| ::getsockname(Listen, reinterpret_cast<sockaddr*>(&Address), &Length) != 0)
		{
			return;
		}
		Port = ntohs(Address.sin_port);
		Child = ::fork();
		if (Child == 0)
		{
			// The server must not outlive a benchmark that was interrupted.
			::prctl(PR_SET_PDEATHSIG, SIGTERM);
			Serve();
			::_exit(0);
		}
		::close(Listen);
	}

	~FForkedHttpServer()
	{
		if (Child > 0)
		{
			::kill(Child, SIGTERM);
			::waitpid(Child, nullptr, 0);
		}
	}

	bool IsRunning() const { return Child > 0; }
	std::string Url(bool bAnnounceLength) const
	{
		return "http://127.0.0.1:" + std::to_string(Port) + (bAnnounceLength ? "/announced" : "/unannounced");
	}

private:
	void Serve()
	{
		const std::string Body(BodyBytes, 'x');
		for (;;)
		{
			const int Client = ::accept(Listen, nullptr, nullptr);
			if (Client < 0)
			{
				continue;
			}
			char Request[4096];
			const ssize_t Read = ::recv(Client, Request, sizeof(Request) - 1, 0);
			const bool bAnnounce = Read > 0 && std::strstr(std::string(Request, Read).c_str(), "/announced") != nullptr;
			std::string Head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n";
			if (bAnnounce)
			{
				Head += "Content-Length: " + std::to_string(Body.size()) + "\r\n";
			}
			Head += "\r\n";
			SendAll(Client, Head.data(), Head.size());
			SendAll(Client, Body.data(), Body.size());
			::shutdown(Client, SHUT_WR);
			::close(Client);
		}
	}

	static void SendAll(int Socket, const char* Data, size_t Size)
	{
		size_t Sent = 0;
		while (Sent < Size)
		{
			const ssize_t Count = ::send(Socket, Data + Sent, Size - Sent, MSG_NOSIGNAL);
			if (Count <= 0)
			{
				return;
			}
			Sent += size_t(Count);
		}
	}

	int Listen = -1;
	uint16_t Port = 0;
	pid_t Child = -1;
};

// Resident kilobytes: "VmRSS" now, or "VmHWM", the peak since the last reset.
int64 ReadStatusKb(const char* Field)
{
	std::ifstream Status("/proc/self/status");
	std::string Line;
	const size_t FieldLength = std::strlen(Field);
	while (std::getline(Status, Line))
	{
		if (Line.compare(0, FieldLength, Field) == 0)
		{
			return std::atoll(Line.c_str() + FieldLength + 1);
		}
	}
	return 0;
}

void ResetPeakResident()
{
	std::ofstream("/proc/self/clear_refs") << "5";
}

void BM_HttpReceive8MiB(benchmark::State& State)
{
	static FForkedHttpServer Server;
	if (!Server.IsRunning())
	{
		State.SkipWithError("no loopback server");
		return;
	}
	const bool bAnnounce = State.range(0) != 0;
	FHttpModule::Get().SetMaxResponseBytes(16 * 1024 * 1024);
	constexpr auto Frame = std::chrono::microseconds(16667);
	double WorstCallbackMs = 0.0;
	double WorstPeakOverBody = 0.0;
	for (auto _ : State)
	{
		State.PauseTiming();
		ResetPeakResident();
		const int64 BaselineKb = ReadStatusKb("VmRSS:");
		State.ResumeTiming();

		int64 Received = -1;
		FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
		Request->SetURL(FString(Server.Url(bAnnounce)));
		Request->OnProcessRequestComplete().BindLambda([&Received](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
		{
			Received = bConnected && Response.IsValid() ? Response->GetContentLength() : 0;
		});
		const auto Start = std::chrono::steady_clock::now();
		Request->ProcessRequest();
		auto NextFrame = Start;
		while (Received < 0)
		{
			FHttpModule::Get().Tick(1.0f / 60.0f);
			NextFrame += Frame;
			std::this_thread::sleep_until(NextFrame);
		}
		const double CallbackMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();

		State.PauseTiming();
		const double PeakOverBody = double(ReadStatusKb("VmHWM:") - BaselineKb) * 1024.0 / double(BodyBytes);
		WorstCallbackMs = std::max(WorstCallbackMs, CallbackMs);
		WorstPeakOverBody = std::max(WorstPeakOverBody, PeakOverBody);
		if (Received != BodyBytes)
		{
			State.SkipWithError("the answer did not arrive whole");
		}
		State.ResumeTiming();
	}
	State.counters["CallbackMs"] = WorstCallbackMs;
	State.counters["PeakOverBody"] = WorstPeakOverBody;
	State.SetBytesProcessed(int64(State.iterations()) * BodyBytes);
}
}

BENCHMARK(BM_HttpReceive8MiB)->ArgName("ContentLength")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);
