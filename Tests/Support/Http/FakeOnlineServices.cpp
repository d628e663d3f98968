#include "Http/FakeOnlineServices.h"

#include <nlohmann/json.hpp>

namespace
{
	const std::string ObjectsPath = "/gs-quillark/objects/v1/ns/main/objects";

	int HexDigit(char Char)
	{
		if (Char >= '0' && Char <= '9')
		{
			return Char - '0';
		}
		if (Char >= 'a' && Char <= 'f')
		{
			return Char - 'a' + 10;
		}
		return Char >= 'A' && Char <= 'F' ? Char - 'A' + 10 : -1;
	}

	// A query value as sent: "%XX" escapes and "+" for a space; a broken escape stays as it is.
	std::string DecodeQueryValue(const std::string& Raw)
	{
		std::string Out;
		for (size_t Index = 0; Index < Raw.size(); ++Index)
		{
			const int High = Raw[Index] == '%' && Index + 2 < Raw.size() ? HexDigit(Raw[Index + 1]) : -1;
			const int Low = High >= 0 ? HexDigit(Raw[Index + 2]) : -1;
			if (Low >= 0)
			{
				Out += static_cast<char>(High * 16 + Low);
				Index += 2;
				continue;
			}
			Out += Raw[Index] == '+' ? ' ' : Raw[Index];
		}
		return Out;
	}

	FCannedHttpResponse Error(int Status, const std::string& Message)
	{
		return FCannedHttpResponse{Status, nlohmann::json{{"code", Status}, {"message", Message}}.dump(), {{"Content-Type", "application/json"}}};
	}

	FCannedHttpResponse Json(const FFakeOnlineServices::FStoredObject& Object)
	{
		const nlohmann::json Body = {
			{"name", "objects/" + Object.Id},
			{"id", Object.Id},
			{"creator", Object.Creator},
			{"createTime", "2026-12-30T00:00:00Z"},
			{"type", Object.Type},
			{"address", {{"biome", Object.Biome}, {"room", Object.Room}}},
			{"position", {{"x", Object.X}, {"y", Object.Y}, {"z", Object.Z}}},
			{"dataFormat", Object.DataFormat},
			{"data", Object.Data},
		};
		return FCannedHttpResponse{200, Body.dump(), {{"Content-Type", "application/json"}}};
	}

	std::string TextOf(const nlohmann::json& Object, const char* Key)
	{
		const auto Found = Object.find(Key);
		return Found != Object.end() && Found->is_string() ? Found->get<std::string>() : std::string();
	}

	float NumberOf(const nlohmann::json& Object, const char* Key)
	{
		const auto Found = Object.find(Key);
		return Found != Object.end() && Found->is_number() ? Found->get<float>() : 0.f;
	}
}

FFakeOnlineServices::FFakeOnlineServices()
{
	Server.SetResponder([this](const FRecordedHttpRequest& Request) { return Answer(Request); });
}

std::vector<FFakeOnlineServices::FStoredObject> FFakeOnlineServices::GetObjects() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Objects;
}

FCannedHttpResponse FFakeOnlineServices::Answer(const FRecordedHttpRequest& Request)
{
	if (Request.Body.size() > MaxBodyBytes)
	{
		return Error(413, "body too large");
	}
	if (Request.Method == "POST" && Request.Path() == ObjectsPath)
	{
		return CreateObject(Request);
	}
	if (Request.Method == "GET" && Request.Path() == ObjectsPath + ":random")
	{
		return RandomObject(Request);
	}
	return Error(404, "no such service");
}

FCannedHttpResponse FFakeOnlineServices::CreateObject(const FRecordedHttpRequest& Request)
{
	const nlohmann::json Body = nlohmann::json::parse(Request.Body, nullptr, false);
	if (!Body.is_object())
	{
		return Error(400, "the body is not a JSON object");
	}
	FStoredObject Object;
	const std::string Authorization = Request.Header("Authorization");
	Object.Creator = Authorization.rfind("Bearer ", 0) == 0 ? Authorization.substr(7) : "anonymous";
	Object.Type = TextOf(Body, "type");
	const nlohmann::json Address = Body.value("address", nlohmann::json::object());
	const nlohmann::json Position = Body.value("position", nlohmann::json::object());
	if (Address.is_object())
	{
		Object.Biome = TextOf(Address, "biome");
		Object.Room = TextOf(Address, "room");
	}
	if (Position.is_object())
	{
		Object.X = NumberOf(Position, "x");
		Object.Y = NumberOf(Position, "y");
		Object.Z = NumberOf(Position, "z");
	}
	Object.DataFormat = TextOf(Body, "dataFormat");
	Object.Data = TextOf(Body, "data");
	std::lock_guard<std::mutex> Lock(Mutex);
	Object.Id = "object-" + std::to_string(Objects.size() + 1);
	Objects.push_back(Object);
	return Json(Object);
}

FCannedHttpResponse FFakeOnlineServices::RandomObject(const FRecordedHttpRequest& Request) const
{
	std::vector<std::pair<std::string, std::string>> Filters;
	for (const auto& [Key, Value] : Request.Query())
	{
		Filters.emplace_back(DecodeQueryValue(Key), DecodeQueryValue(Value));
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	for (const FStoredObject& Object : Objects)
	{
		bool bMatches = true;
		for (const auto& [Key, Value] : Filters)
		{
			const std::string& Field = Key == "address.room" ? Object.Room : Key == "address.biome" ? Object.Biome : Key == "type" ? Object.Type : Key == "dataFormat" ? Object.DataFormat : Value;
			bMatches = bMatches && Field == Value;
		}
		// The first that matches: a test's draw is the same every time.
		if (bMatches)
		{
			return Json(Object);
		}
	}
	return Error(404, "no object matches");
}
