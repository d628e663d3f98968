#pragma once

// The online services' objects, as a test needs them: a loopback HTTP server that stores the
// objects posted to it and draws one back for a random-object query by its address, type and
// data format. Bodies over 1 MiB are refused. Which account a request comes from is the bearer
// token of its authorisation header ("anonymous" without one).

#include "Http/LoopbackHttpServer.h"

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

	static constexpr size_t MaxBodyBytes = 1024 * 1024;

	FFakeOnlineServices();

	std::string GetBaseUrl() const { return Server.GetBaseUrl(); }
	std::vector<FStoredObject> GetObjects() const;
	size_t GetRequestCount() const { return Server.GetRequestCount(); }

private:
	FCannedHttpResponse Answer(const FRecordedHttpRequest& Request);
	FCannedHttpResponse CreateObject(const FRecordedHttpRequest& Request);
	FCannedHttpResponse RandomObject(const FRecordedHttpRequest& Request) const;

	mutable std::mutex Mutex;
	std::vector<FStoredObject> Objects;
	FLoopbackHttpServer Server;
};
