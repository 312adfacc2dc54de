/*
 * Sends a PDF to a CUPS queue as a job of one document, then asks over IPP what became of it.
 * handOver creates the job, streams the bytes and closes the document; the id it gives back, with
 * the same queue name, is what jobState needs. Both talk over CUPS's default connection and read
 * failures from CUPS's last error, which the next CUPS call may replace, so the text is taken
 * first.
 */
#include "platform/PrintSystem.h"

#include <cups/cups.h>

namespace pf {
namespace {

std::string lastError() {
  const char* e = cupsLastErrorString();
  return e && *e ? e : ippErrorString(cupsLastError());
}

class Cups : public PrintSystem {
 public:
  Handed handOver(const std::string& queue, const std::string& title, std::string_view pdf,
                  const Options& options) override {
    // A printer CUPS found on the network has its queue made only once it is asked about.
    if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr)) {
      // The copy is made only for the asking it causes; its result is not needed and is freed at
      // once.
      cupsFreeDestInfo(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest));
      cupsFreeDests(1, dest);
    }
    cups_option_t* list = nullptr;
    int count = 0;
    // cupsAddOption may move the list and returns its new length; a name given twice keeps one
    // entry with the later value.
    for (const auto& [name, value] : options) count = cupsAddOption(name.c_str(), value.c_str(), count, &list);
    Handed out;
    out.job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), count, list);
    cupsFreeOptions(count, list);
    if (out.job == 0) {
      out.refusal = lastError();
      return out;
    }
    // The final 1 marks this as the job's last document, so CUPS expects no more.
    // HTTP_STATUS_CONTINUE means the request is open for the bytes.
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), out.job, title.c_str(), CUPS_FORMAT_PDF, 1) ==
                HTTP_STATUS_CONTINUE;
    sent = sent && cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.data(), pdf.size()) == HTTP_STATUS_CONTINUE;
    // The document ends whether or not its bytes went, so that the job does not wait for them.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) == IPP_STATUS_OK;
    // The job exists by now, so a partly sent one is cancelled. The error is read before the
    // cancel can replace it, and the id returns to 0, which callers take as refused.
    if (!sent || !finished) {
      out.refusal = lastError();
      cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), out.job, 0);
      out.job = 0;
    }
    return out;
  }

  JobState jobState(const std::string& queue, int job) override {
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[1024];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const kAsked[] = {"job-state", "job-state-message", "job-printer-state-message",
                                         "job-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 4, nullptr, kAsked);
    // cupsDoRequest frees the request; the response is freed here on both ways out.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    JobState out;
    // Status codes up to IPP_STATUS_OK_CONFLICTING are successes. On failure the state stays
    // Unknown, which ends handToPrinter's watch as if the job were done.
    if (!response || ippGetStatusCode(response) > IPP_STATUS_OK_CONFLICTING) {
      out.reason = lastError();
      ippDelete(response);
      return out;
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) {
      switch (static_cast<ipp_jstate_t>(ippGetInteger(a, 0))) {
        case IPP_JSTATE_PENDING: out.state = State::Waiting; break;
        case IPP_JSTATE_HELD: out.state = State::Held; break;
        case IPP_JSTATE_PROCESSING: out.state = State::Printing; break;
        case IPP_JSTATE_STOPPED: out.state = State::Stopped; break;
        case IPP_JSTATE_CANCELED: out.state = State::Cancelled; break;
        case IPP_JSTATE_ABORTED: out.state = State::Aborted; break;
        case IPP_JSTATE_COMPLETED: out.state = State::Done; break;
      }
    }
    // The first message that is not empty wins, so the printer's goes before the job's.
    for (const char* name : {"job-printer-state-message", "job-state-message"}) {
      ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_TEXT);
      if (a && ippGetString(a, 0, nullptr) && *ippGetString(a, 0, nullptr)) {
        out.reason = ippGetString(a, 0, nullptr);
        break;
      }
    }
    if (ipp_attribute_t* a = ippFindAttribute(response, "job-state-reasons", IPP_TAG_KEYWORD)) {
      for (int i = 0; i < ippGetCount(a); ++i) {
        const std::string why = ippGetString(a, i, nullptr);
        // A job whose printer could not be reached waits to be tried again, or for its printer to
        // be started again: it is held there until someone sees to the printer.
        if (out.state == State::Waiting && (why == "resources-are-not-ready" || why == "printer-stopped"))
          out.state = State::Held;
        // A keyword serves only where no message was found: a pending job with just
        // "printer-stopped" comes out Held, with that as its reason.
        if (out.reason.empty() && why != "none") out.reason = why;
      }
    }
    // The strings belong to the response; out holds copies, so it outlives this.
    ippDelete(response);
    return out;
  }
};

}  // namespace

PrintSystem& cups() {
  static Cups system;
  return system;
}

}  // namespace pf
