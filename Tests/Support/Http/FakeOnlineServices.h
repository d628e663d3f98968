#pragma once

// The online services as a test needs them, in memory behind a loopback HTTP server: objects
// (stored as posted, drawn back for a random-object query by address, type and data format),
// mailboxes (send, list, batch delete) and accumulators (add with a limit that starts a new
// cycle each time it is reached, batch read). Bodies over 1 MiB are refused. Which account a
// request comes from is the bearer token of its authorisation header ("anonymous" without one).

#include "Http/LoopbackHttpServer.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

class FFakeOnlineServices
{
public:
	struct FStoredObject
	{
		std::string Id;
		std::string Creator;
		std::string Type;
		std::string Biome;
		std::string Room;
		float X = 0.f;
		float Y = 0.f;
		float Z = 0.f;
		std::string DataFormat;
		std::string Data;
	};

	struct FMessage
	{
		std::string Id;
		std::string Sender;
		std::string Recipient;
		std::string Data;
	};

	struct FAccumulator
	{
		std::string Id;
		int64_t Value = 0;
		int64_t Limit = 0;
		int64_t Cycle = 0;
	};

	static constexpr size_t MaxBodyBytes = 1024 * 1024;

	FFakeOnlineServices();

	std::string GetBaseUrl() const { return Server.GetBaseUrl(); }
	std::vector<FStoredObject> GetObjects() const;
	std::vector<FMessage> GetMessages() const;
	std::vector<FAccumulator> GetAccumulators() const;
	// A message put straight into a box, as another player's client (or a broken one) sent it.
	void AddMessage(const std::string& Recipient, const std::string& Sender, const std::string& Data);
	std::vector<FRecordedHttpRequest> GetRequests() const { return Server.GetRequests(); }
	size_t GetRequestCount() const { return Server.GetRequestCount(); }

private:
	FCannedHttpResponse Answer(const FRecordedHttpRequest& Request);
	FCannedHttpResponse CreateObject(const FRecordedHttpRequest& Request);
	FCannedHttpResponse RandomObject(const FRecordedHttpRequest& Request) const;
	FCannedHttpResponse SendMessage(const FRecordedHttpRequest& Request);
	FCannedHttpResponse ListMessages(const std::string& Recipient) const;
	FCannedHttpResponse DeleteMessages(const std::string& Recipient, const FRecordedHttpRequest& Request);
	FCannedHttpResponse AddAccumulator(const std::string& Id, const FRecordedHttpRequest& Request);
	FCannedHttpResponse BatchGetAccumulators(const FRecordedHttpRequest& Request) const;

	mutable std::mutex Mutex;
	std::vector<FStoredObject> Objects;
	std::vector<FMessage> Messages;
	int NextMessage = 1;
	std::vector<FAccumulator> Accumulators;
	FLoopbackHttpServer Server;
};
