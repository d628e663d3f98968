#pragma once

// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 only, answers one request per
// connection from a queue of canned answers, records what it received, and stops by itself
// after a bounded number of connections or a bounded lifetime.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct FRecordedHttpRequest
{
	std::string Method;
	std::string Target;
	std::vector<std::pair<std::string, std::string>> Headers;
	std::string Body;

	// The path part of the target (before "?").
	std::string Path() const;
	// The raw query pairs of the target, in order, not decoded.
	std::vector<std::pair<std::string, std::string>> Query() const;
	// First header of that name (case-insensitive), or empty.
	std::string Header(const std::string& Name) const;
	bool HasHeader(const std::string& Name) const;
};

struct FCannedHttpResponse
{
	int Status = 200;
	std::string Body;
	std::vector<std::pair<std::string, std::string>> Headers;
	// Read the request, then keep the connection open without answering.
	bool bNeverAnswer = false;
};

class FLoopbackHttpServer
{
public:
	explicit FLoopbackHttpServer(int InMaxConnections = 256, std::chrono::milliseconds InLifetime = std::chrono::seconds(60));
	~FLoopbackHttpServer();

	FLoopbackHttpServer(const FLoopbackHttpServer&) = delete;
	FLoopbackHttpServer& operator=(const FLoopbackHttpServer&) = delete;

	uint16_t GetPort() const { return Port; }
	// "http://127.0.0.1:<port>"
	std::string GetBaseUrl() const;

	// Answers are used in order; once the queue is empty the default answer is used, or the
	// responder's when one is set (it runs on the server's thread).
	void Enqueue(FCannedHttpResponse Response);
	void SetDefault(FCannedHttpResponse Response);
	void SetResponder(std::function<FCannedHttpResponse(const FRecordedHttpRequest&)> InResponder);

	std::vector<FRecordedHttpRequest> GetRequests() const;
	size_t GetRequestCount() const;
	void Stop();

	// A port on 127.0.0.1 where nothing listens (bound, then released).
	static uint16_t FindClosedPort();

private:
	void Run();
	bool ServeOne(int Client);
	bool ReadRequest(int Client, FRecordedHttpRequest& Out);
	FCannedHttpResponse NextResponse(const FRecordedHttpRequest& Request);

	int ListenSocket = -1;
	uint16_t Port = 0;
	int MaxConnections;
	std::chrono::milliseconds Lifetime;
	std::atomic<bool> bStop{false};
	std::thread Thread;
	mutable std::mutex Mutex;
	std::deque<FCannedHttpResponse> Queue;
	FCannedHttpResponse Default;
	std::function<FCannedHttpResponse(const FRecordedHttpRequest&)> Responder;
	std::vector<FRecordedHttpRequest> Requests;
	std::vector<int> HeldSockets;
};
