/*
 * Answers HTTP requests from in-memory lists of objects, messages and accumulators, so tests can
 * run against online services without a network service behind them. The constructor hooks Answer
 * into Server; Answer picks a handler by method and path, and the handler searches or changes its
 * list and replies in JSON. Mutex guards the lists and the message counter. Handlers and getters
 * each lock it themselves, so code that already holds it must not call them.
 */
#include "Http/FakeOnlineServices.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace
{
	// Answer appends suffixes such as ":send" or "/boxes/" to these and compares the result with
	// the request path, so none may end in a slash.
	const std::string ObjectsPath = "/gs-quillark/objects/v1/ns/main/objects";
	const std::string MessagesPath = "/gs-quillark/messages/v1/ns/main";
	const std::string AccumulatorsPath = "/gs-quillark/accumulators/v1/ns/main/accumulators";
	// The service's code for a thing it does not have.
	constexpr int NotFoundCode = 2;

	// Takes either case and gives -1 for any other character, which callers use as the failure
	// mark; 'b' gives 1 + 10 = 11.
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
			// Low is looked up only when High is valid, so both are digits or the escape is left
			// alone. "%2F" gives 2 * 16 + 15 = 47, a slash; "%2" at the end of the text fails the
			// length test and is copied character by character.
			const int High = Raw[Index] == '%' && Index + 2 < Raw.size() ? HexDigit(Raw[Index + 1]) : -1;
			const int Low = High >= 0 ? HexDigit(Raw[Index + 2]) : -1;
			if (Low >= 0)
			{
				Out += static_cast<char>(High * 16 + Low);
				// Skips the two digits; the loop's own increment steps past the percent sign.
				Index += 2;
				continue;
			}
			Out += Raw[Index] == '+' ? ' ' : Raw[Index];
		}
		return Out;
	}

	// The HTTP status is repeated as the code in the body, unlike NotFound.
	FCannedHttpResponse Error(int Status, const std::string& Message)
	{
		return FCannedHttpResponse{Status, nlohmann::json{{"code", Status}, {"message", Message}}.dump(), {{"Content-Type", "application/json"}}};
	}

	// The creation time is a constant, so the same stored object gives the same reply on each run.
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

	FCannedHttpResponse Reply(const nlohmann::json& Body)
	{
		return FCannedHttpResponse{200, Body.dump(), {{"Content-Type", "application/json"}}};
	}

	// Sends NotFoundCode in the body instead of 404, so a client can tell a missing accumulator
	// from an unknown route, which has the same HTTP status.
	FCannedHttpResponse NotFound(const std::string& Message)
	{
		return FCannedHttpResponse{404, nlohmann::json{{"code", NotFoundCode}, {"message", Message}}.dump(), {{"Content-Type", "application/json"}}};
	}

	// The bearer token itself serves as the caller's name; without the "Bearer " prefix (7
	// characters) the caller is "anonymous".
	std::string CallerOf(const FRecordedHttpRequest& Request)
	{
		const std::string Authorization = Request.Header("Authorization");
		return Authorization.rfind("Bearer ", 0) == 0 ? Authorization.substr(7) : "anonymous";
	}

	nlohmann::json MessageJson(const FFakeOnlineServices::FMessage& Message)
	{
		return {{"name", "messages/" + Message.Id}, {"id", Message.Id}, {"sender", Message.Sender}, {"createTime", "2026-12-30T00:00:00Z"}, {"data", Message.Data}};
	}

	nlohmann::json AccumulatorJson(const FFakeOnlineServices::FAccumulator& Counter)
	{
		return {{"name", "accumulators/" + Counter.Id}, {"id", Counter.Id}, {"limit", Counter.Limit}, {"value", Counter.Value}, {"cycle", Counter.Cycle},
			{"createTime", "2026-12-30T00:00:00Z"}, {"updateTime", "2026-12-30T00:00:00Z"}};
	}

	// The part of Path between Prefix and Suffix, or empty when Path is not of that form.
	std::string Between(const std::string& Path, const std::string& Prefix, const std::string& Suffix)
	{
		// The length test comes first: it rejects an empty middle and keeps prefix and suffix from
		// overlapping, so the subtractions below cannot wrap around.
		if (Path.size() <= Prefix.size() + Suffix.size() || Path.rfind(Prefix, 0) != 0 || Path.compare(Path.size() - Suffix.size(), Suffix.size(), Suffix) != 0)
		{
			return std::string();
		}
		const std::string Middle = Path.substr(Prefix.size(), Path.size() - Prefix.size() - Suffix.size());
		// A raw slash means a deeper path than the route has. An escaped one passes, because
		// callers decode only afterwards: box "a%2Fb" becomes recipient "a/b".
		return Middle.find('/') == std::string::npos ? Middle : std::string();
	}

	// A missing key and a value of another type both read as empty text, so callers need no type
	// checks of their own.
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
	// The responder keeps a plain pointer to this object, which must therefore stay at its address
	// for as long as Server may call it.
	Server.SetResponder([this](const FRecordedHttpRequest& Request) { return Answer(Request); });
}

std::vector<FFakeOnlineServices::FStoredObject> FFakeOnlineServices::GetObjects() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// The copy is made while the lock is held, so the caller can read it freely while requests go
	// on.
	return Objects;
}

FCannedHttpResponse FFakeOnlineServices::Answer(const FRecordedHttpRequest& Request)
{
	// Checked before routing, so the limit holds for every route; a body of exactly MaxBodyBytes
	// still passes.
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
	if (Request.Method == "POST" && Request.Path() == MessagesPath + ":send")
	{
		return SendMessage(Request);
	}
	const std::string ListedBox = Between(Request.Path(), MessagesPath + "/boxes/", "/messages");
	if (Request.Method == "GET" && !ListedBox.empty())
	{
		return ListMessages(DecodeQueryValue(ListedBox));
	}
	const std::string DeletedBox = Between(Request.Path(), MessagesPath + "/boxes/", "/messages:batchDelete");
	if (Request.Method == "POST" && !DeletedBox.empty())
	{
		return DeleteMessages(DecodeQueryValue(DeletedBox), Request);
	}
	if (Request.Method == "GET" && Request.Path() == AccumulatorsPath + ":batchGet")
	{
		return BatchGetAccumulators(Request);
	}
	const std::string Counter = Between(Request.Path(), AccumulatorsPath + "/", ":add");
	if (Request.Method == "POST" && !Counter.empty())
	{
		return AddAccumulator(DecodeQueryValue(Counter), Request);
	}
	// A known path with the wrong method ends up here too, as does an empty box or accumulator
	// name.
	return Error(404, "no such service");
}

std::vector<FFakeOnlineServices::FMessage> FFakeOnlineServices::GetMessages() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Messages;
}

std::vector<FFakeOnlineServices::FAccumulator> FFakeOnlineServices::GetAccumulators() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Accumulators;
}

// Puts a message in a box without a request, so a test can choose the sender, which SendMessage
// takes from the authorization header.
void FFakeOnlineServices::AddMessage(const std::string& Recipient, const std::string& Sender, const std::string& Data)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Messages.push_back(FMessage{"message-" + std::to_string(NextMessage++), Sender, Recipient, Data});
}

FCannedHttpResponse FFakeOnlineServices::SendMessage(const FRecordedHttpRequest& Request)
{
	// With exceptions turned off, broken JSON yields a discarded value, which is not an object and
	// so gets the 400 below.
	const nlohmann::json Body = nlohmann::json::parse(Request.Body, nullptr, false);
	if (!Body.is_object() || TextOf(Body, "recipient").empty())
	{
		return Error(400, "no recipient");
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	// The number comes from a running counter, not the list's size, so deleting messages never
	// frees an id for reuse.
	Messages.push_back(FMessage{"message-" + std::to_string(NextMessage++), CallerOf(Request), TextOf(Body, "recipient"), TextOf(Body, "data")});
	return Reply(MessageJson(Messages.back()));
}

// Lists the box in the order the messages were stored and leaves them there; a box nobody wrote to
// gives an empty array, not an error.
FCannedHttpResponse FFakeOnlineServices::ListMessages(const std::string& Recipient) const
{
	nlohmann::json Listed = nlohmann::json::array();
	std::lock_guard<std::mutex> Lock(Mutex);
	for (const FMessage& Message : Messages)
	{
		if (Message.Recipient == Recipient)
		{
			Listed.push_back(MessageJson(Message));
		}
	}
	return Reply({{"messages", Listed}, {"nextPageToken", ""}});
}

FCannedHttpResponse FFakeOnlineServices::DeleteMessages(const std::string& Recipient, const FRecordedHttpRequest& Request)
{
	const nlohmann::json Body = nlohmann::json::parse(Request.Body, nullptr, false);
	if (!Body.is_object() || !Body.contains("ids") || !Body["ids"].is_array())
	{
		return Error(400, "no ids");
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	for (const nlohmann::json& Id : Body["ids"])
	{
		// The recipient must match as well, so one box cannot delete another's messages. Unknown
		// ids and entries that are not strings remove nothing, and the reply is still a success.
		std::erase_if(Messages, [&](const FMessage& Message) { return Message.Recipient == Recipient && Id.is_string() && Message.Id == Id.get<std::string>(); });
	}
	return Reply(nlohmann::json::object());
}

FCannedHttpResponse FFakeOnlineServices::AddAccumulator(const std::string& Id, const FRecordedHttpRequest& Request)
{
	const nlohmann::json Body = nlohmann::json::parse(Request.Body, nullptr, false);
	if (!Body.is_object() || !Body.contains("value") || !Body["value"].is_number_integer())
	{
		return Error(400, "no value");
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	auto Found = std::find_if(Accumulators.begin(), Accumulators.end(), [&](const FAccumulator& Counter) { return Counter.Id == Id; });
	if (Found == Accumulators.end())
	{
		// Without "allow_missing" an unknown id is an error and nothing is stored.
		if (!Body.value("allow_missing", false))
		{
			return NotFound("no such accumulator");
		}
		const nlohmann::json Definition = Body.value("accumulator", nlohmann::json::object());
		// The definition matters only at creation: a later request cannot change the limit. No
		// limit given means 0, which turns the cycles off below.
		Accumulators.push_back(FAccumulator{Id, 0, Definition.is_object() ? Definition.value("limit", int64_t(0)) : 0, 0});
		// Found was the end iterator, and push_back invalidates it, so it is pointed at the new
		// entry before use.
		Found = Accumulators.end() - 1;
	}
	// Never below empty; each time the limit is reached a new cycle begins with what is over.
	Found->Value = std::max<int64_t>(0, Found->Value + Body["value"].get<int64_t>());
	// With limit 10 and value 7, adding 15 gives 22: two cycles are added and 2 remains. The cycle
	// must be raised before the remainder overwrites the value. The test for a positive limit also
	// avoids dividing by zero.
	if (Found->Limit > 0)
	{
		Found->Cycle += Found->Value / Found->Limit;
		Found->Value %= Found->Limit;
	}
	return Reply(AccumulatorJson(*Found));
}

FCannedHttpResponse FFakeOnlineServices::BatchGetAccumulators(const FRecordedHttpRequest& Request) const
{
	nlohmann::json Listed = nlohmann::json::array();
	std::lock_guard<std::mutex> Lock(Mutex);
	// The reply follows the order of the "ids" parameters, not that of the store. An id asked for
	// twice is listed twice, and an unknown one is left out without an error.
	for (const auto& [Key, Value] : Request.Query())
	{
		for (const FAccumulator& Counter : Accumulators)
		{
			if (DecodeQueryValue(Key) == "ids" && Counter.Id == DecodeQueryValue(Value))
			{
				Listed.push_back(AccumulatorJson(Counter));
			}
		}
	}
	return Reply({{"accumulators", Listed}});
}

FCannedHttpResponse FFakeOnlineServices::CreateObject(const FRecordedHttpRequest& Request)
{
	const nlohmann::json Body = nlohmann::json::parse(Request.Body, nullptr, false);
	if (!Body.is_object())
	{
		return Error(400, "the body is not a JSON object");
	}
	FStoredObject Object;
	Object.Creator = CallerOf(Request);
	Object.Type = TextOf(Body, "type");
	// The default covers only a missing key; a value of another type comes back as it is, hence
	// the object checks below. Either way the fields keep their defaults and the object is still
	// stored.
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
	// Read under the lock, so two requests cannot get the same number. The size serves as a
	// counter because objects are only ever added here.
	Object.Id = "object-" + std::to_string(Objects.size() + 1);
	Objects.push_back(Object);
	return Json(Object);
}

FCannedHttpResponse FFakeOnlineServices::RandomObject(const FRecordedHttpRequest& Request) const
{
	// Decoded once up front, before the lock, since each filter is compared with many objects.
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
			// An unknown key compares Value with itself, so it filters nothing out. With no
			// filters at all the first stored object is returned.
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
